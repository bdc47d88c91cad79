/*
 * Converts a text once, on construction, to code page 932 bytes and answers questions about those
 * bytes. The single-byte tests share one walk that passes over trail bytes, because a trail byte
 * can have the value of a single-byte character; the double-byte and word tests scan the bytes
 * directly.
 */
#include "engine/jaen/dictservice/ShiftJisText.h"

#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaen {

namespace {

constexpr unsigned kShiftJis = 932;

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

} // namespace

ShiftJisText::ShiftJisText(std::u16string_view text) : bytes_(text::FromUtf16(text, kShiftJis)) {}

template <class Test>
bool ShiftJisText::AnySingle(Test test) const
{
    bool afterLead = false;
    for (const char byte : bytes_) {
        const auto value = static_cast<unsigned char>(byte);
        // In 0x83 0x41, one katakana, the 0x41 is skipped here and so is not taken for "A".
        if (afterLead) {
            afterLead = false;
            continue;
        }
        if (IsLeadByte(value))
            afterLead = true;
        else if (test(value))
            return true;
    }
    return false;
}

bool ShiftJisText::HasSingleByteCharacter() const
{
    // Lead and trail bytes never reach the test, so being called at all is the answer.
    return AnySingle([](unsigned char) { return true; });
}

bool ShiftJisText::HasHalfWidthKatakana() const
{
    return AnySingle([](unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; });
}

// The first lead byte of a text can only stand where a character starts.
bool ShiftJisText::HasDoubleByteCharacter() const
{
    return std::any_of(bytes_.begin(), bytes_.end(),
                       [](char byte) { return IsLeadByte(static_cast<unsigned char>(byte)); });
}

bool ShiftJisText::HasWordLongerThan(std::size_t limit) const
{
    std::size_t word = 0;
    for (const char byte : bytes_) {
        // Trail bytes start at 0x40, so 0x20 is never half of a character. A double-byte character
        // adds 2 to the count.
        word = byte == ' ' ? 0 : word + 1;
        if (word > limit)
            return true;
    }
    return false;
}

std::uint16_t ShiftJisText::CodeOf(char16_t character)
{
    const std::string bytes = text::FromUtf16(std::u16string_view(&character, 1), kShiftJis);
    if (bytes.size() == 2)
        return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                          static_cast<unsigned char>(bytes[1]));
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

} // namespace jaen
