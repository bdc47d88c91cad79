// Dictionary data for the browsing entry tests, built in a temporary dictionary (which
// keeps learning statistics): headwords with FinePOSes of named grammar categories, CF
// groups of forms with their inflection codes, and translations with their patterns.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace enja::test {

inline std::string Sjis(std::u16string_view text)
{
    return text::FromUtf16Strict(text, 932);
}

inline WORD CategoryCodeOf(std::string_view name)
{
    const auto code = BuiltInGrammarTables().CategoryCode(name);
    if (!code)
        throw std::runtime_error("no grammar category " + std::string(name));
    return static_cast<WORD>(*code);
}

inline int PatternOf(std::string_view name)
{
    const auto names = JapaneseCategoryNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        throw std::runtime_error("no Japanese category " + std::string(name));
    return static_cast<int>(found - names.begin());
}

// A FinePOS of a new entry: its category and its inflection code and phrasal parts.
inline FinePOS_EX AddSense(const Dictionary_EX& dictionary, std::string_view headword, std::string_view category,
                           std::string_view inflectionCode = {}, std::string_view particle = {},
                           std::string_view preposition = {})
{
    const FinePOS_EX finePOS = dictionary.AddEntry(headword).AddFinePOS();
    finePOS.SetSourcePOS(CategoryCodeOf(category));
    finePOS.SetSourceSubPOS(SourceSubPOS::From(inflectionCode, particle, preposition));
    return finePOS;
}

inline Paraphrase_EX AddTranslation(const FinePOS_EX& finePOS, std::u16string_view text, std::string_view pattern)
{
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation(Sjis(text));
    paraphrase.SetTranslationInflectionPattern(PatternOf(pattern));
    return paraphrase;
}

} // namespace enja::test
