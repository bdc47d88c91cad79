// JIS X 0212 (supplementary kanji) to Unicode, read once per process from ICU's EUC-JP
// table. The system decodes these characters but never writes them. Internal to platform_text.
#pragma once

#include <cstdint>
#include <vector>

namespace text::codecs {

class JisX0212Table {
public:
    static const JisX0212Table& Get();

    // The character of a row/cell code (both bytes 0x21–0x7E), or U+FFFF when it has none.
    char16_t Decode(std::uint8_t row, std::uint8_t cell) const
    {
        return characters_[(row - 0x21) * 94 + (cell - 0x21)];
    }

private:
    JisX0212Table();

    std::vector<char16_t> characters_;
};

} // namespace text::codecs
