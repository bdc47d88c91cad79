/*
 * Splits the builder's lists into numbered rows and walks a dictionary down to its paraphrases, so
 * that the checks need only hold their own rules. Both checks run the same way: rows are read into
 * a map, the walk calls back for each paraphrase, and failures are worded by one function.
 */
#include "tools/lexicon/CheckSupport.h"

#include "platform/text/Conversion.h"

#include <stdexcept>

namespace lexicon {

namespace {

// Empty fields are kept, so a line has one field more than it has tabs: "a\t\tb" gives "a", "" and
// "b". That lets a list hold an empty last column.
std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

} // namespace

std::vector<ListRow> ReadListRows(std::string_view text, std::size_t columns, std::string_view list)
{
    std::vector<ListRow> rows;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes all that is left; the next line
        // then empties the text and ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the numbers in messages match the file.
        ++number;
        if (line.empty())
            continue;
        ListRow row{number, Fields(line)};
        if (row.fields.size() != columns)
            throw std::runtime_error("line " + std::to_string(number) + " of " + std::string(list) + " has " +
                                     std::to_string(row.fields.size()) + " fields, not " + std::to_string(columns));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Utf8(std::string_view shiftJis) { return text::ToUtf8(text::ToUtf16(shiftJis, CP_SHIFT_JIS)); }

// Reads the paraphrases each FinePOS holds itself and does not go to its CF leader.
void ForEachParaphrase(const enja::Dictionary_EX& dictionary, const ParaphraseVisit& visit)
{
    for (auto entry = dictionary.Begin(); !entry.AtEnd(); entry.Next()) {
        const std::string headword = entry.Current().GetHeadword();
        for (auto finePOS = entry.Current().GetFinePOSes(); !finePOS.AtEnd(); finePOS.Advance()) {
            for (auto paraphrase = finePOS.Current().GetParaphrases(); !paraphrase.AtEnd(); paraphrase.Advance())
                visit(headword, finePOS.Current(), paraphrase.Current());
        }
    }
}

std::string Failure(const std::string& headword, const std::string& stored, const std::string& problem)
{
    return headword + ": \"" + stored + "\" " + problem;
}

} // namespace lexicon
