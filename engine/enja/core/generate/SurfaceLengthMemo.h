// A memo of the romanised surface lengths of stored translations, kept on each thread for
// the alignment records: the same dictionary words come back sentence after sentence, and
// the length's round trip through kana is the dearest part of a record.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace enja {

// The lengths of short stored translations at the kept width of letters and digits, in a
// fixed table of slots that a text's hash picks; a text found in its slot answers without
// the conversion, any other overwrites it. The conversion reads only the fixed kana tables,
// so the memo needs no renewal when the grammar tables change.
class SurfaceLengthMemo {
public:
    // TranslationSurfaceLength(storedText, englishWord, 0), from the memo when it can be.
    WORD Length(std::string_view storedText, std::string_view englishWord);

    // The memo of the calling thread.
    static SurfaceLengthMemo& OfThread();

private:
    static constexpr std::size_t kSlotCount = 1024;
    static constexpr std::size_t kLongestKept = 29;
    static constexpr std::uint8_t kEmpty = 0xFF;

    struct Slot {
        std::uint8_t size = kEmpty;
        std::array<char, kLongestKept> text{};
        WORD length = 0;
    };

    std::array<Slot, kSlotCount> slots_{};
};

} // namespace enja
