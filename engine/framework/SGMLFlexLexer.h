// The scanner of SGML and HTML markup over UTF-16 text: start tags (with declarations,
// processing instructions and empty comments), end tags, comment openers and closers,
// character references and single text characters. The content of an atomic element
// (SCRIPT, STYLE: marked TREATASEMPTY in the scheme) comes out character by character
// until its matching end tag. The buffer grows as a match needs it, so a tag of any
// length is matched whole.
#pragma once

#include "engine/framework/TokenCode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class MarkupTags;

// The comment brackets of the markup scanner; they never leave the tokenizer.
enum MarkupCommentType : std::uint32_t {
    kMarkupCommentStart = 72,
    kMarkupCommentEnd = 73,
};

class SGMLFlexLexer {
public:
    // Fills the buffer with up to `room` characters; 0 at the end of the input.
    using Input = std::function<std::size_t(char16_t* buffer, std::size_t room)>;

    SGMLFlexLexer(Input input, const MarkupTags* tags) : input_(std::move(input)), tags_(tags) {}

    void SetMarkupTags(const MarkupTags* tags) { tags_ = tags; }

    // Matches the next token: its type, and its characters in LastMatch() until the next
    // scan. False at the end of the input.
    bool Scan(std::uint32_t& type);
    std::u16string_view LastMatch() const { return match_; }

private:
    enum class Condition { Ordinary, InComment, Raw };
    static constexpr std::size_t kReadSize = 8192;

    // The character at `at` (reading more input when needed), or -1 past the end.
    std::int32_t At(std::size_t at);
    // The position of the next `c` from `from`, or npos.
    std::size_t Find(char16_t c, std::size_t from);
    bool StartsWith(std::size_t at, std::u16string_view text);
    void DropConsumed();

    std::uint32_t ScanOrdinary(std::size_t& length);
    std::uint32_t ScanRaw(std::size_t& length);
    std::size_t MatchLessThan(std::uint32_t& type);
    std::size_t MatchReference();
    // The length of a start tag by the tag rule at the current position ("<", a first
    // character, the tag body, ">" and an optional line feed), or 0.
    std::size_t MatchStartTag();
    // The length of an end tag ("</", the tag body, ">"), or 0.
    std::size_t MatchEndTag();
    // The position just after the ">" that ends a tag body beginning at `at`, or 0.
    std::size_t MatchTagBody(std::size_t at);
    std::uint32_t StartTagAction(std::u16string_view tag);
    void CountNestedAtomic(std::u16string_view tag);
    bool ClosesAtomic(std::u16string_view endTag);
    bool IsAtomic(std::u16string_view tag) const;
    std::u16string NameOf(std::u16string_view tag) const;

    Input input_;
    const MarkupTags* tags_;
    std::array<char16_t, kReadSize> chunk_;
    std::u16string buffer_;
    // Positions from which a tag body is known to find no end, so that text full of "<"
    // without ">" is searched once rather than once for every "<".
    std::vector<bool> deadEnds_;
    std::size_t position_ = 0;
    bool inputEnded_ = false;
    std::u16string_view match_;
    Condition condition_ = Condition::Ordinary;
    // Where the scan goes back to when the atomic element ends.
    Condition beforeRaw_ = Condition::Ordinary;
    std::uint32_t atomicNesting_ = 0;
    std::u16string atomicName_;
    // The last search for a closing single quote and for a closing bracket: from where,
    // and what it found, so that unclosed quotes do not make every later tag search the
    // rest of the input again.
    struct Search {
        char16_t c;
        std::size_t from = 0;
        std::size_t found = 0;
        bool valid = false;
    };
    Search searches_[2] = {{u'\''}, {u']'}};
};

} // namespace framework
