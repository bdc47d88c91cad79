// Helpers of the rewrite-rule tests: Shift-JIS texts written as UTF-8, temporary
// dictionaries with a chosen id, entries built in one call, and the texts of a rule set's
// results.
#pragma once

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/RuleSets.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "platform/text/Conversion.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja::test {

// The Shift-JIS bytes of a UTF-8 text.
inline std::string Sjis(std::u8string_view utf8)
{
    const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    return text::FromUtf16Strict(text::FromUtf8(bytes), 932);
}

inline Dictionary_EX DictionaryNumbered(WORD id)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(id);
    return dictionary;
}

// Grammar categories of the built-in tables.
inline constexpr WORD kAdjective = 3;
inline constexpr WORD kAdverb = 5;
inline constexpr WORD kNoun = 22;
inline constexpr WORD kIntransitive = 51;
inline constexpr WORD kTransitive = 54;

// The sub-part-of-speech texts of a common noun and of a verb.
inline SourceSubPOS NounTexts()
{
    return SourceSubPOS::From("SSSC1101110M0__", "000000000000000", "________________________");
}
inline SourceSubPOS VerbTexts() { return SourceSubPOS::From("P1I0__0000______________"); }

struct FinePOSSpec {
    WORD category;
    SourceSubPOS subPOS;
    SHORT weight;
    std::vector<std::string> translations;
};

// Adds a FinePOS with its translations to the headword's entry (made when missing).
inline FinePOS_EX AddSense(const Dictionary_EX& dictionary, std::string_view headword, const FinePOSSpec& spec)
{
    const FinePOS_EX finePOS = FindEntryItemByName(dictionary, headword).AddFinePOS();
    finePOS.SetSourcePOS(spec.category);
    finePOS.SetSourceSubPOS(spec.subPOS);
    finePOS.SetFinePOSWeight(spec.weight);
    for (const auto& translation : spec.translations)
        finePOS.AddParaphrase().SetTranslation(translation);
    return finePOS;
}

// The FinePOSes of an entry, in order.
inline std::vector<FinePOS_EX> FinePOSesOf(const Entry_EX& entry)
{
    std::vector<FinePOS_EX> out;
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance())
        out.push_back(it.Current());
    return out;
}

inline std::vector<std::string> TranslationsOf(const FinePOS_EX& finePOS)
{
    std::vector<std::string> out;
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
        out.push_back(it.Current().GetTranslation());
    return out;
}

// The texts of a rule set's results.
inline std::vector<std::string> TextsOf(ForwardIterator<RuleApplicationResult> results)
{
    std::vector<std::string> out;
    for (; !results.AtEnd(); results.Advance())
        out.push_back(results.Current().Text());
    return out;
}

} // namespace enja::test
