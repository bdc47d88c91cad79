// Converter of code page 1252 (Western European), its table read once from ICU's
// windows-1252 with the five bytes Windows passes through as C1 controls. Internal to platform_text.
#pragma once

#include "platform/text/Codec.h"

#include <array>
#include <cstdint>
#include <vector>

namespace text::codecs {

class Windows1252Codec final : public Codec {
public:
    Windows1252Codec();

    Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const override;
    Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                   const EncodeOptions& options) const override;
    std::size_t EncodedBound(std::size_t units) const override { return units; }

private:
    static constexpr char16_t kUnmapped = u'\uFFFF';
    static constexpr std::uint16_t kNoCode = 0xFFFF;

    std::array<char16_t, 256> characters_{};
    std::vector<std::uint16_t> exactCodes_;
    std::vector<std::uint16_t> bestFitCodes_;
};

} // namespace text::codecs
