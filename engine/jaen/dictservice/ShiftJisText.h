// A text in its code page 932 (Shift-JIS) form, with the tests the entry check makes on it:
// each byte classed single, lead or trail by Shift-JIS rules (a character the code page
// lacks counts as a single "?").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jaen {

class ShiftJisText {
public:
    explicit ShiftJisText(std::u16string_view text);

    bool HasSingleByteCharacter() const;
    bool HasDoubleByteCharacter() const;
    // A single byte 0xA1 to 0xDF.
    bool HasHalfWidthKatakana() const;
    // A word between blanks (0x20) of more than `limit` bytes.
    bool HasWordLongerThan(std::size_t limit) const;

    // The code of one character: its two bytes for a double-byte character, else its byte.
    static std::uint16_t CodeOf(char16_t character);

private:
    // Whether a byte that starts a single-byte character passes the test.
    template <class Test>
    bool AnySingle(Test test) const;

    std::string bytes_;
};

} // namespace jaen
