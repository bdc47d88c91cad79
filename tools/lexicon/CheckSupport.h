// What the build's checks of the system dictionary share: the tab-separated lists the
// builder writes beside the source, and a walk over every paraphrase of a compiled
// dictionary.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexicon {

// One line of a list: its number and its fields.
struct ListRow {
    int line = 0;
    std::vector<std::string> fields;
};

// The non-empty lines of a tab-separated list. Throws std::runtime_error naming the list and
// the line when a line does not have the given number of fields.
std::vector<ListRow> ReadListRows(std::string_view text, std::size_t columns, std::string_view list);

// A text of the dictionary (Shift-JIS) in UTF-8, as the lists and the messages hold it.
std::string Utf8(std::string_view shiftJis);

// Calls visit with the headword, the FinePOS and the paraphrase, for every paraphrase of
// the dictionary.
using ParaphraseVisit =
    std::function<void(const std::string& headword, const enja::FinePOS_EX&, const enja::Paraphrase_EX&)>;
void ForEachParaphrase(const enja::Dictionary_EX& dictionary, const ParaphraseVisit& visit);

// A failure line: the headword, the stored text in quotes and what is wrong with it.
std::string Failure(const std::string& headword, const std::string& stored, const std::string& problem);

} // namespace lexicon
