/*
 * Turns an engine's fine part-of-speech code into a text for display: the engine names the
 * high-level part of speech, a fixed table translates that name, and the result is converted to a
 * narrow string. QueryHighLevelPOSName reports failure by throwing an HRESULT, which
 * POSDisplayName turns into an empty string.
 */
#include "editor/document/POSDisplayName.h"

#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <string_view>

namespace editor {

namespace {

// The engine name is the key and must match exactly, including case and spaces; the other two are
// what the user sees.
struct POSName {
    std::u16string_view engine;
    std::u16string_view english;
    std::u16string_view japanese;
};

// The last row has empty display names on purpose of the lookup: MiscOther is found and shown as
// nothing, whereas a name outside the table is shown as it is.
constexpr POSName kPOSNames[] = {
    {u"Noun", u"Noun", u"名詞"},
    {u"ProperNoun", u"Proper Noun", u"固有名詞"},
    {u"SahenNoun", u"Sahen Noun", u"サ変名詞"},
    {u"Verb", u"Verb", u"動詞"},
    {u"Adjective", u"Adjective", u"形容詞"},
    {u"Nominal Adjective", u"NominalAdjective", u"形容動詞"},
    {u"Adverb", u"Adverb", u"副詞"},
    {u"Conjunction", u"Conjunction", u"接続詞"},
    {u"Prepositional Phrase", u"PrepositionalPhrase", u"前置詞句"},
    {u"Preposition", u"Preposition", u"前置詞"},
    {u"Determiner", u"Determiner", u"連体詞"},
    {u"Article", u"Article", u"冠詞"},
    {u"Prefix", u"Prefix", u"接頭辞"},
    {u"Suffix", u"Suffix", u"接尾辞"},
    {u"Counting Suffix", u"(Counting) Suffix", u"接尾辞（助数詞）"},
    {u"Function", u"Function", u"機能詞"},
    {u"MiscOther", u"", u""},
};

std::u16string DisplayFormOf(const std::u16string& engineName)
{
    for (const POSName& name : kPOSNames) {
        if (name.engine == engineName)
            return std::u16string(client::UILanguageIndex == client::eUILanguageEnglish ? name.english : name.japanese);
    }
    return engineName;
}

} // namespace

std::u16string QueryHighLevelPOSName(IFinePOSInfo* info, std::uint32_t finePOS)
{
    if (info == nullptr)
        throw E_NOINTERFACE;
    com::Bstr name;
    const HRESULT hr = info->GetHighLevelPOSName(finePOS, name.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    return name.String();
}

std::string POSDisplayName(IUnknown* engine, std::uint32_t finePOS)
{
    com::ComPtr<IFinePOSInfo> info;
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_IFinePOSInfo, info.ReleaseAndGetVoidAddress())))
        return {};
    try {
        // Only an HRESULT is caught; other exceptions, such as a failed allocation, go on to the
        // caller.
        return client::WideToNarrow(DisplayFormOf(QueryHighLevelPOSName(info.Get(), finePOS)));
    } catch (HRESULT) {
        return {};
    }
}

} // namespace editor
