// UTF-16 text kept in blocks of a few thousand units, so that a replacement costs about the
// same in a long text as in a short one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

class TextBlocks {
public:
    std::size_t Length() const { return length_; }
    char16_t At(std::size_t position) const;
    std::u16string Copy(std::size_t from, std::size_t to) const;

    // Replaces [from, to) with text; the caller has checked from <= to <= Length().
    void Replace(std::size_t from, std::size_t to, std::u16string_view text);

private:
    // The block holding position (the last block for the text's end).
    std::size_t BlockOf(std::size_t position) const;
    void ShiftStartsFrom(std::size_t block, std::ptrdiff_t delta);
    void ReplaceAcrossBlocks(std::size_t from, std::size_t to, std::u16string_view text);

    std::vector<std::u16string> blocks_;
    std::vector<std::size_t> starts_;
    std::size_t length_ = 0;
};

} // namespace textkit
