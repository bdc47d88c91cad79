// How the engine cuts a text into tokens for a client: with its tokenizer and sentence-end
// finder as a translation does, or with the string scanner alone; and the two lists it
// hands back, token kinds and texts, element i of both belonging to the same token.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/FlexScanner.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/RunSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace enja {

struct TokenList {
    std::vector<LONG> kinds;
    std::vector<std::u16string> texts;
};

// Every token of every sentence the source yields, with its kind byte. Runs the translation
// core's tokenizer: the caller holds the translation lock.
TokenList EngineTokens(framework::Producer& source, const framework::RunSettings& settings);

// The string scanner's tokens of the text up to its first NUL character, until their texts
// cover it, the scanner reports the end of the text or it gives a token without text.
TokenList SimpleTokens(std::u16string_view text);

// The tokens `next` scans, under the same three ends, for a text of `length` characters.
TokenList ScannedTokens(std::size_t length, const std::function<framework::ScannedLexeme()>& next);

// The kinds as VT_ARRAY | VT_I4 and the texts as VT_ARRAY | VT_VARIANT of VT_BSTR; both
// left empty on failure, which is thrown as its HRESULT.
void PutTokenList(const TokenList& tokens, VARIANT* kinds, VARIANT* texts);

} // namespace enja
