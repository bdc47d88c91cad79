// Cutting one sentence into words and counting every run of consecutive words inside it.
// Characters are UTF-16 code units and offsets count code units.
#pragma once

#include "termextract/TermCounts.h"

#include <string>
#include <string_view>
#include <vector>

namespace termextract {

struct SentenceWords {
    std::vector<std::u16string> words;
    // The offset of each word's first kept character from the sentence start.
    std::vector<int> offsets;
};

// The words of `sentence`: blanks, line ends and "!(),:;?" separate words; a full stop
// separates only at the sentence's end or before a blank or line end, so abbreviations stay
// whole; double quotes and control characters are skipped; characters above U+007F are
// dropped except U+2019, which is kept as an apostrophe.
SentenceWords SplitWords(std::u16string_view sentence);

// Counts in `counts` every run of 1 to `wordCount` words (at most kMaxTermWords; none when
// `wordCount` is 0 or less) of `sentence`, which starts at `sentenceStart` in the text.
void CountSentenceTerms(TermCounts& counts, int wordCount, int sentenceStart, std::u16string_view sentence);

} // namespace termextract
