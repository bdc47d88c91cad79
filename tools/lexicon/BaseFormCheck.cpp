/*
 * Rebuilds the dictionary form of each listed paraphrase with the engine's inflection and compares
 * it with the form the builder wrote down. The list is read first into a map keyed by headword,
 * stored text and pattern number; the check then walks the dictionary and looks each paraphrase up
 * in it. Keys and messages are in UTF-8, while the engine's functions get the stored text in its
 * own encoding.
 */
#include "tools/lexicon/BaseFormCheck.h"

#include "engine/enja/dict/TranslationInflection.h"
#include "tools/lexicon/CheckSupport.h"

#include <stdexcept>

namespace lexicon {

namespace {

// Headword, category, Japanese category, stored text and form; the second is counted but not used.
constexpr std::size_t kFormColumns = 5;

} // namespace

ExpectedForms ReadExpectedForms(std::string_view text, const dictc::GrammarSymbols& symbols)
{
    ExpectedForms forms;
    for (const ListRow& row : ReadListRows(text, kFormColumns, "the expected forms")) {
        const auto& columns = row.fields;
        const auto pattern = symbols.JapaneseCategory(columns[2]);
        if (!pattern)
            throw std::runtime_error("line " + std::to_string(row.line) +
                                     " of the expected forms names the unknown Japanese category " + columns[2]);
        // A later row with the same three keys replaces the earlier one.
        forms[{columns[0], columns[3], *pattern}] = columns[4];
    }
    return forms;
}

std::vector<std::string> CheckBaseForms(const enja::Dictionary_EX& dictionary, const ExpectedForms& expected)
{
    std::vector<std::string> failures;
    ForEachParaphrase(dictionary, [&](const std::string& headword, const enja::FinePOS_EX& finePOS,
                                      const enja::Paraphrase_EX& paraphrase) {
        const std::string stored = paraphrase.GetTranslation();
        const std::string storedText = Utf8(stored);
        const int pattern = paraphrase.GetTranslationInflectionPattern();
        // The key must match in all three parts; a paraphrase that is not listed is passed over.
        const auto form = expected.find({headword, storedText, pattern});
        if (form == expected.end())
            return;
        // Tested before the conjugation so that such a text gets this one message and no second
        // one about its form.
        if (enja::CleanTranslation(stored).empty()) {
            failures.push_back(Failure(headword, storedText, "cleans to nothing"));
            return;
        }
        const std::string rebuilt = Utf8(enja::BuildTranslationInflection(stored, pattern, finePOS.GetSourcePOS()));
        if (rebuilt != form->second)
            failures.push_back(Failure(headword, storedText, "gives " + rebuilt + ", not " + form->second));
    });
    return failures;
}

} // namespace lexicon
