// Converters of 7-bit JIS and EUC-JP to Shift_JIS. Each keeps its state between calls, so
// the input may arrive in pieces cut anywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace client {

// The JIS X 0208 row and cell bytes as the Shift_JIS pair (first, second).
std::pair<unsigned char, unsigned char> JISToShiftJIS(unsigned char j1, unsigned char j2);

class RealCodeTypeConvertor {
public:
    virtual ~RealCodeTypeConvertor() = default;
    // Appends the converted input to the output and returns the number of bytes appended:
    // at most twice the input's length, as a pair held from an earlier call may complete.
    virtual std::size_t Convert(std::string& output, std::string_view input) = 0;
};

// 7-bit JIS: ESC $ x turns kanji mode on and ESC ( x off; in kanji mode two bytes make a
// character; a CR or LF always returns to ASCII.
class SevenToShiftJISConvertor : public RealCodeTypeConvertor {
public:
    std::size_t Convert(std::string& output, std::string_view input) override;

private:
    void Reset();

    bool escapePending_ = false;
    bool kanjiMode_ = false;
    bool skipNext_ = false;
    bool firstByteHeld_ = false;
    unsigned char firstByte_ = 0;
};

// EUC-JP: a pair of bytes A1-FE is a JIS X 0208 character, 8E before A1-DF a half-width
// katakana; other bytes pass through.
class EUCToShiftJISConvertor : public RealCodeTypeConvertor {
public:
    std::size_t Convert(std::string& output, std::string_view input) override;

private:
    bool leadHeld_ = false;
    unsigned char lead_ = 0;
    bool pending8E_ = false;
};

} // namespace client
