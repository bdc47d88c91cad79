// The alignment records of a written sentence: for every translated node whose text took
// part of the output, its output and source ranges with the dictionary, parts of speech,
// romanised length and way of choice of its translation, which clients use to show which
// Japanese word translates which English one.
#pragma once

#include "platform/base/Types.h"

#include <cstdint>
#include <vector>

namespace enja {

class ParseNode;
class SentenceContext;

struct WordInfoRecord {
    WORD outputStart = 0;
    WORD outputLength = 0;
    WORD sourceStart = 0;
    WORD sourceLength = 0;
    WORD dictionaryId = 0;
    WORD targetPOS = 0;        // the Japanese POS id, with the variant marks in the top six bits
    WORD romanisedLength = 0;
    std::int32_t sourcePOS = 0;
    WORD choice = 0;           // 1 or 2 for a translation chosen by a fixed reading; 4 added when learned

    friend bool operator==(const WordInfoRecord&, const WordInfoRecord&) = default;
};

// One record per node with a sense and non-empty output and source ranges, in preorder.
std::vector<WordInfoRecord> CollectAlignment(const ParseNode& root, const SentenceContext& context);

} // namespace enja
