// UTF-16 text streams for dictionary entries: a writer into a text buffer that may be
// bounded (and then fails instead of growing past its capacity), and a reader over a text.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace jaen {

class WideTextWriter {
public:
    explicit WideTextWriter(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : capacity_(capacity) {}

    // Appends the text; false, and the stream failed for good, when it does not fit.
    bool Put(std::u16string_view text);
    bool Failed() const { return failed_; }
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
    std::size_t capacity_;
    bool failed_ = false;
};

class WideTextReader {
public:
    explicit WideTextReader(std::u16string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next character, or U+0000 at the end.
    char16_t Peek() const { return AtEnd() ? u'\0' : text_[pos_]; }
    char16_t Get() { return AtEnd() ? u'\0' : text_[pos_++]; }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
};

} // namespace jaen
