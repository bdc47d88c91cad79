/*
 * Collects token kinds and texts into parallel lists, either from the framework's detector or from
 * a scanner asked for one token at a time, and packs them into two VARIANT arrays. SimpleTokens
 * only prepares the text and leaves the loop and its stopping rules to ScannedTokens.
 */
#include "engine/enja/services/TokenInformation.h"

#include "engine/enja/front/SentenceEndFromStringLexer.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenDetector.h"
#include "platform/com/VariantArray.h"

namespace enja {

TokenList EngineTokens(framework::Producer& source, const framework::RunSettings& settings)
{
    std::vector<std::int32_t> kinds;
    TokenList tokens;
    framework::DetectTokens(&source, settings, kinds, tokens.texts);
    tokens.kinds.assign(kinds.begin(), kinds.end());
    return tokens;
}

TokenList SimpleTokens(std::u16string_view text)
{
    // Without a NUL, find returns npos and substr keeps the whole text.
    text = text.substr(0, text.find(u'\0'));
    SentenceEndFromStringLexer lexer{std::u16string(text)};
    return ScannedTokens(text.size(), [&lexer] { return lexer.NextToken(); });
}

TokenList ScannedTokens(std::size_t length, const std::function<framework::ScannedLexeme()>& next)
{
    TokenList tokens;
    // With length 5 and tokens of 2 and 3 characters, the scanner is called twice; with length 0,
    // not at all.
    for (std::size_t covered = 0; covered < length;) {
        const framework::ScannedLexeme token = next();
        // A token without text would leave `covered` unchanged, and the loop might never end.
        if (token.kind == framework::kTokenEOF || token.text.empty())
            break;
        tokens.kinds.push_back(static_cast<LONG>(token.kind));
        tokens.texts.emplace_back(token.text);
        covered += token.text.size();
    }
    return tokens;
}

void PutTokenList(const TokenList& tokens, VARIANT* kinds, VARIANT* texts)
{
    // Both arrays are built before either output is written, so a failure on the second leaves the
    // caller's VARIANTs untouched.
    com::Variant madeKinds;
    HRESULT hr = com::MakeVariantArray(std::span<const LONG>(tokens.kinds), madeKinds.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    com::Variant madeTexts;
    hr = com::MakeVariantArray(std::span<const std::u16string>(tokens.texts), VT_VARIANT,
                               madeTexts.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    *kinds = madeKinds.Detach();
    *texts = madeTexts.Detach();
}

} // namespace enja
