// One sentence's tokens as they enter the core, with their texts in code page 932: each
// token's text is converted here, once, and the stages after it read the narrow texts and
// the sentence's narrow text that they make up, whose bytes word extents, part-of-speech
// ranges and alignment records count. Characters that the code page cannot hold stand in
// it as user-defined characters (NarrowStandIns), which the sentence's narrow output gives
// back when it turns into UTF-16 here.
#pragma once

#include "engine/enja/core/sentence/NarrowStandIns.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class SentenceSource {
public:
    SentenceSource() = default;
    // Converts the text the table holds for each token; a token without one, or every token
    // without a table, has an empty text.
    SentenceSource(std::vector<framework::TokenCode> tokens, const framework::TokenTextTable* texts);

    const std::vector<framework::TokenCode>& Tokens() const { return tokens_; }
    std::size_t Size() const { return tokens_.size(); }
    // The table the texts come from.
    const framework::TokenTextTable* Texts() const { return texts_; }

    // Token i's text as the table holds it; in line, as every stage of the core reads it.
    std::u16string_view Text(std::size_t i) const
    {
        return texts_ ? texts_->TextOf(tokens_[i]).value_or(std::u16string_view()) : std::u16string_view();
    }
    // Token i's text in code page 932 and where it starts in the sentence's narrow text.
    std::string_view NarrowText(std::size_t i) const;
    std::uint32_t NarrowStart(std::size_t i) const { return starts_[i]; }
    // The sentence's narrow text: every token's narrow text in order.
    std::string_view Narrow() const { return narrow_; }
    // The bytes that token i's first `units` UTF-16 units take in its narrow text.
    std::uint32_t NarrowLengthOf(std::size_t i, std::size_t units) const;
    // A narrow text made from the sentence's (its translation, a word of it) in UTF-16,
    // with the characters that stand in for others given back.
    std::u16string ToUtf16(std::string_view narrow) const { return standIns_.ToUtf16(narrow); }

private:
    std::vector<framework::TokenCode> tokens_;
    const framework::TokenTextTable* texts_ = nullptr;
    NarrowStandIns standIns_;
    std::string narrow_;
    // Where each token's narrow text starts, and the end of the last.
    std::vector<std::uint32_t> starts_{0};
};

} // namespace enja
