/*
 * Turns 7-bit JIS and EUC-JP into Shift_JIS one byte at a time. Both converters reduce a
 * double-byte character to its JIS row and cell bytes and share one formula for the Shift_JIS
 * pair. What a byte means depends on the flags left by the bytes before it, and a byte still held
 * when the input ends waits for the next call.
 */
#include "common/services/ShiftJISConvertors.h"

namespace client {

namespace {

void AppendPair(std::string& output, std::pair<unsigned char, unsigned char> pair)
{
    output += static_cast<char>(pair.first);
    output += static_cast<char>(pair.second);
}

} // namespace

std::pair<unsigned char, unsigned char> JISToShiftJIS(unsigned char j1, unsigned char j2)
{
    // Two rows share one first byte. The larger offset from row 5F on jumps from 9F to E0, past
    // the values of half-width katakana.
    const unsigned s1 = (j1 + 1u) / 2 + (j1 < 0x5F ? 0x70u : 0xB0u);
    // Even rows take the upper half of the second byte, odd rows the lower half, where the extra 1
    // steps over 7F. So 30 21 gives 88 9F, and 21 21 gives 81 40.
    unsigned s2 = j1 % 2 == 0 ? j2 + 0x7Eu : j2 + 0x1Fu + (j2 >= 0x60 ? 1u : 0u);
    return {static_cast<unsigned char>(s1), static_cast<unsigned char>(s2)};
}

void SevenToShiftJISConvertor::Reset()
{
    *this = SevenToShiftJISConvertor();
}

std::size_t SevenToShiftJISConvertor::Convert(std::string& output, std::string_view input)
{
    const std::size_t before = output.size();
    for (const char c : input) {
        const auto b = static_cast<unsigned char>(c);
        if (escapePending_) {
            escapePending_ = false;
            // The byte after "$" or "(" finishes the escape and is skipped; anything else
            // after ESC is dropped.
            if (b == 0x24 || b == 0x28) {
                kanjiMode_ = b == 0x24;
                skipNext_ = true;
            }
        } else if (firstByteHeld_) {
            firstByteHeld_ = false;
            AppendPair(output, JISToShiftJIS(firstByte_, b));
        } else if (b == '\n' || b == '\r') {
            // Tested before the skip, so a line end in the place of an escape's last byte is kept
            // and not swallowed.
            Reset();
            output += c;
        } else if (skipNext_) {
            skipNext_ = false;
        } else if (b == 0x1B) {
            escapePending_ = true;
        } else if (kanjiMode_) {
            firstByteHeld_ = true;
            firstByte_ = b;
        } else {
            output += c;
        }
    }
    return output.size() - before;
}

std::size_t EUCToShiftJISConvertor::Convert(std::string& output, std::string_view input)
{
    const std::size_t before = output.size();
    for (const char c : input) {
        const auto b = static_cast<unsigned char>(c);
        if (leadHeld_) {
            leadHeld_ = false;
            // B0 A1 becomes 30 21 and then 88 9F. If the second byte is out of range, both bytes
            // go out unchanged.
            if (b >= 0xA1 && b <= 0xFE) {
                AppendPair(output, JISToShiftJIS(lead_ - 0x80, b - 0x80));
            } else {
                output += static_cast<char>(lead_);
                output += c;
            }
        } else if (pending8E_) {
            pending8E_ = false;
            // Shift_JIS writes half-width katakana as the single byte, so 8E is dropped before one
            // and restored before anything else.
            if (b < 0xA1 || b > 0xDF)
                output += '\x8E';
            output += c;
        } else if (b >= 0xA1 && b <= 0xFE) {
            leadHeld_ = true;
            lead_ = b;
        } else if (b == 0x8E) {
            pending8E_ = true;
        } else {
            output += c;
        }
    }
    return output.size() - before;
}

} // namespace client
