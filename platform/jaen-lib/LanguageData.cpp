/*
 * Loads the tables of the data folder into memory and answers lookups from them. The constructor
 * does all the reading, through ReadTable, and throws if a file cannot be opened or a row has the
 * wrong shape. After that the lookups are const and change nothing; the pointers they return lead
 * into the tables, so they last only as long as the LanguageData object.
 */
#include "platform/jaen-lib/LanguageData.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <fstream>

namespace jaenlib {
namespace {

// The TAB-separated fields of each line of a data file, comments and blank lines left out.
std::vector<std::vector<std::string>> ReadTable(const std::filesystem::path& file, std::size_t fields)
{
    std::ifstream in(file);
    if (!in)
        throw LibraryError(kDataMissing);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> row;
        std::size_t start = 0;
        while (true) {
            std::size_t tab = line.find('\t', start);
            // A TAB at the end of a line still opens a field: "a" and a TAB give "a" and "", two
            // fields.
            row.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // One stray or lacking TAB stops the whole load, so the constructor can index row[0] to
        // row[2] without checking.
        if (row.size() != fields)
            throw LibraryError(kDataMissing);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// The result has at least one part, since empty text gives one empty string; Lexicon relies on
// this when it takes english.front(). Empty parts are kept: "a||b" gives "a", "" and "b".
std::vector<std::string> SplitBar(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

LanguageData::LanguageData(const std::filesystem::path& sysFolder)
{
    // When a headword occurs twice, the later row replaces the earlier one.
    for (auto& row : ReadTable(sysFolder / "core-lexicon.txt", 3))
        core_[row[0]] = CoreWord{row[1], SplitBar(row[2])};
    // Must follow the filling of core_, or Core would turn away headwords that are there. A
    // headword of 6 bytes sets bit 6; the limit of 63 keeps the shift within the 64 bits.
    for (const auto& [headword, word] : core_)
        coreLengths_ |= std::uint64_t{1} << std::min<std::size_t>(headword.size(), 63);
    for (auto& row : ReadTable(sysFolder / "irregular-verbs.txt", 3))
        irregular_[row[0]] = VerbForms{row[1], row[2]};
    for (auto& row : ReadTable(sysFolder / "sahen-verbs.txt", 2))
        sahen_[row[0]] = row[1];
    for (auto& row : ReadTable(sysFolder / "uncountable-nouns.txt", 1))
        uncountable_.insert(row[0]);
    // A "-" in the third column leaves both forms empty, whatever the second holds.
    for (auto& row : ReadTable(sysFolder / "counters.txt", 3))
        counters_[row[0]] = row[2] == "-" ? CounterWords{} : CounterWords{row[1], row[2]};
    for (auto& row : ReadTable(sysFolder / "resultative-verbs.txt", 2))
        resultative_[row[0]] = row[1] == "-" ? "" : row[1];
}

const CoreWord* LanguageData::Core(std::string_view headword) const
{
    // The shift binds tighter than the &, so this tests the bit for the headword's length. A clear
    // bit proves a miss; a set one only means that the map must be asked.
    if ((coreLengths_ >> std::min<std::size_t>(headword.size(), 63) & 1) == 0)
        return nullptr;
    auto it = core_.find(headword);
    return it == core_.end() ? nullptr : &it->second;
}

const VerbForms* LanguageData::Irregular(std::string_view verb) const
{
    auto it = irregular_.find(verb);
    return it == irregular_.end() ? nullptr : &it->second;
}

const std::string* LanguageData::SahenVerb(std::string_view noun) const
{
    auto it = sahen_.find(noun);
    return it == sahen_.end() ? nullptr : &it->second;
}

bool LanguageData::Uncountable(std::string_view noun) const { return uncountable_.count(noun) > 0; }

const CounterWords* LanguageData::Counter(std::string_view counter) const
{
    auto it = counters_.find(counter);
    return it == counters_.end() ? nullptr : &it->second;
}

const std::string* LanguageData::Resultative(std::string_view verb) const
{
    auto it = resultative_.find(verb);
    return it == resultative_.end() ? nullptr : &it->second;
}

} // namespace jaenlib
