#include "tools/lexicon/BaseFormCheck.h"

#include "engine/enja/dict/TranslationInflection.h"
#include "platform/text/Conversion.h"

#include <stdexcept>

namespace lexicon {

namespace {

constexpr UINT kShiftJis = 932;
constexpr std::size_t kFormColumns = 5;

std::string Utf8(std::string_view shiftJis) { return text::ToUtf8(text::ToUtf16(shiftJis, kShiftJis)); }

std::vector<std::string> Columns(std::string_view line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        columns.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    columns.emplace_back(line.substr(start));
    return columns;
}

std::string Failure(const std::string& headword, const std::string& stored, const std::string& problem)
{
    return headword + ": \"" + stored + "\" " + problem;
}

} // namespace

ExpectedForms ReadExpectedForms(std::string_view text, const dictc::GrammarSymbols& symbols)
{
    ExpectedForms forms;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty())
            continue;
        const auto columns = Columns(line);
        const std::string where = "line " + std::to_string(number) + " of the expected forms";
        if (columns.size() != kFormColumns)
            throw std::runtime_error(where + " has " + std::to_string(columns.size()) + " fields, not 5");
        const auto pattern = symbols.JapaneseCategory(columns[2]);
        if (!pattern)
            throw std::runtime_error(where + " names the unknown Japanese category " + columns[2]);
        forms[{columns[0], columns[3], *pattern}] = columns[4];
    }
    return forms;
}

std::vector<std::string> CheckBaseForms(const enja::Dictionary_EX& dictionary, const ExpectedForms& expected)
{
    std::vector<std::string> failures;
    for (auto entry = dictionary.Begin(); !entry.AtEnd(); entry.Next()) {
        const std::string headword = entry.Current().GetHeadword();
        for (auto finePOS = entry.Current().GetFinePOSes(); !finePOS.AtEnd(); finePOS.Advance()) {
            const int symbol = finePOS.Current().GetSourcePOS();
            for (auto paraphrase = finePOS.Current().GetParaphrases(); !paraphrase.AtEnd(); paraphrase.Advance()) {
                const std::string stored = paraphrase.Current().GetTranslation();
                const std::string storedText = Utf8(stored);
                const int pattern = paraphrase.Current().GetTranslationInflectionPattern();
                const auto form = expected.find({headword, storedText, pattern});
                if (form == expected.end())
                    continue;
                if (enja::CleanTranslation(stored).empty()) {
                    failures.push_back(Failure(headword, storedText, "cleans to nothing"));
                    continue;
                }
                const std::string rebuilt = Utf8(enja::BuildTranslationInflection(stored, pattern, symbol));
                if (rebuilt != form->second)
                    failures.push_back(Failure(headword, storedText, "gives " + rebuilt + ", not " + form->second));
            }
        }
    }
    return failures;
}

} // namespace lexicon
