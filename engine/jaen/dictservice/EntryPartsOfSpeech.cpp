/*
 * Translates part-of-speech names in both directions by a linear search through two constant
 * tables, and joins translation texts into one line. The two directions are not inverse: several
 * library names share one English name, so going there and back can change the name. For example,
 * 地名 becomes ProperNoun, which becomes 固有名詞.
 */
#include "engine/jaen/dictservice/EntryPartsOfSpeech.h"

#include <utility>

namespace jaen {

namespace {

// Library name and English name; the first row of a library name is the one the English
// name maps back to.
constexpr std::pair<std::u16string_view, std::u16string_view> kJapaneseToEnglish[] = {
    {u"名詞", u"Noun"},
    {u"固有名詞", u"ProperNoun"},
    {u"地名", u"ProperNoun"},
    {u"企業名", u"ProperNoun"},
    {u"名前", u"ProperNoun"},
    {u"姓", u"ProperNoun"},
    {u"動詞", u"Verb"},
    {u"五段動詞", u"Verb"},
    {u"上一段動詞", u"Verb"},
    {u"下一段動詞", u"Verb"},
    {u"サ変動詞", u"Verb"},
    {u"カ変動詞", u"Verb"},
    {u"サ変名詞", u"SahenNoun"},
    {u"形容詞", u"Adjective"},
    {u"形容動詞", u"Nominal Adjective"},
    {u"副詞", u"Adverb"},
    {u"接尾助数詞", u"Counting Suffix"},
    {u"連体詞", u"Determiner"},
    {u"機能詞", u"Function"},
    {u"接頭", u"Prefix"},
    {u"接続詞", u"Conjunction"},
};

// Has one row for each English name that can be turned back. A new row here should agree with the
// first row of that English name in the table above.
constexpr std::pair<std::u16string_view, std::u16string_view> kEnglishToJapanese[] = {
    {u"Noun", u"名詞"},
    {u"ProperNoun", u"固有名詞"},
    {u"Verb", u"動詞"},
    {u"SahenNoun", u"サ変名詞"},
    {u"Adjective", u"形容詞"},
    {u"Nominal Adjective", u"形容動詞"},
    {u"Adverb", u"副詞"},
    {u"Counting Suffix", u"接尾助数詞"},
    {u"Determiner", u"連体詞"},
    {u"Function", u"機能詞"},
};

} // namespace

std::u16string JapanesePOSToEnglish(std::u16string_view japanese)
{
    for (const auto& [library, english] : kJapaneseToEnglish)
        if (library == japanese)
            return std::u16string(english);
    // This answer has no row in the reverse table, so turning it back gives the empty name.
    return u"Special";
}

std::u16string EnglishPOSToJapanese(std::u16string_view english)
{
    for (const auto& [name, library] : kEnglishToJapanese)
        if (name == english)
            return std::u16string(library);
    return {};
}

std::u16string JoinTranslationTexts(const std::vector<TranslationInfo>& translations)
{
    std::u16string joined;
    for (const TranslationInfo& translation : translations) {
        // The test looks at the joined text, not at the position: "", "a", "b" gives "a, b", while
        // "a", "", "b" gives "a, , b".
        if (!joined.empty())
            joined += u", ";
        joined += translation.text;
    }
    return joined;
}

} // namespace jaen
