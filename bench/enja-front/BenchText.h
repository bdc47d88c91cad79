// The English text that the front end's benchmarks read: about 1 MB of the English side of
// the development corpus, repeated, as it is and as prose, and a source that yields it in "Word" tokens of one
// character (as a chain's source does) or of one line.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <cstddef>
#include <string>

namespace bench {

// About 1 MB of English: the corpus's lines, or a few made-up ones when it is not there.
const std::u16string& BenchText();
// The same lines written as prose: the corpus is lower-case and split into words, so each
// line's first letter and the pronoun i become capitals and punctuation and contraction
// endings join the word before them.
const std::u16string& ProseBenchText();

// Yields the text in "Word" tokens of one character (piece 1) or up to each line end, then
// "EOF".
class PieceSource : public framework::Producer {
public:
    PieceSource(const std::u16string& text, std::size_t piece) : text_(text), piece_(piece) {}
    framework::TokenCode NextToken() override;

private:
    const std::u16string& text_;
    std::size_t piece_;
    std::size_t next_ = 0;
};

} // namespace bench
