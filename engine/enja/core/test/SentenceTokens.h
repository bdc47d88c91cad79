// Helpers of the core's tests: a sentence written as (kind, text) pieces turned into the
// token codes and texts of a chain, and a word list shown as compact lines.
#pragma once

#include "engine/enja/core/sentence/SentenceWord.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <string>
#include <vector>

namespace enja::test {

struct Piece {
    std::uint32_t kind;
    std::u16string text;
};

inline Piece W(std::u16string text) { return {framework::kTokenWord, std::move(text)}; }
inline Piece N(std::u16string text) { return {framework::kTokenNumber, std::move(text)}; }
inline Piece P() { return {framework::kTokenPeriod, u"."}; }
inline Piece Sp() { return {framework::kTokenSpace, u" "}; }
inline Piece Tab() { return {framework::kTokenTab, u"\t"}; }
inline Piece Nl() { return {framework::kTokenNewline, u"\n"}; }
inline Piece Eos() { return {framework::kTokenEndOfSentence, u""}; }
inline Piece Mark(std::uint32_t kind, std::u16string text) { return {kind, std::move(text)}; }

// A chain's token codes and texts.
struct TokenRig {
    std::vector<framework::TokenCode> Tokens(const std::vector<Piece>& pieces)
    {
        std::vector<framework::TokenCode> codes;
        for (const Piece& piece : pieces) {
            codes.push_back(generator.NewId(piece.kind));
            if (!piece.text.empty())
                texts.Add(codes.back(), piece.text);
        }
        return codes;
    }

    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
};

// Hands out a list of token codes, then end of input for ever.
class CodeSource : public framework::Producer {
public:
    CodeSource(std::vector<framework::TokenCode> codes, framework::TokenIdGenerator& generator)
        : codes_(std::move(codes)), end_(generator.NewId(framework::kTokenEOF))
    {
    }
    framework::TokenCode NextToken() override { return next_ < codes_.size() ? codes_[next_++] : end_; }

private:
    std::vector<framework::TokenCode> codes_;
    std::size_t next_ = 0;
    framework::TokenCode end_;
};

// "text start-end" followed by " s" for space after, " f<flags>", " m<marks>" and
// " h<starts>/<ends>" when not zero.
inline std::string Describe(const SentenceWord& word)
{
    std::string line = word.text + " " + std::to_string(word.start) + "-" + std::to_string(word.end);
    if (word.spaceAfter)
        line += " s";
    if (word.flags)
        line += " f" + std::to_string(word.flags);
    if (word.marks)
        line += " m" + std::to_string(word.marks);
    if (word.hyphenStarts || word.hyphenEnds)
        line += " h" + std::to_string(word.hyphenStarts) + "/" + std::to_string(word.hyphenEnds);
    return line;
}

inline std::vector<std::string> Describe(const std::vector<SentenceWord>& words)
{
    std::vector<std::string> lines;
    for (const SentenceWord& word : words)
        lines.push_back(Describe(word));
    return lines;
}

} // namespace enja::test
