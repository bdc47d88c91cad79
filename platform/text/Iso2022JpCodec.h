// Converter of ISO-2022-JP (code pages 50220, 50221 and 50222), which differ only in how
// they write half-width katakana. Internal to platform_text.
#pragma once

#include "platform/text/Codec.h"
#include "platform/text/Cp932Table.h"

namespace text::codecs {

class Iso2022JpCodec final : public Codec {
public:
    enum class KanaForm {
        FullWidth, // 50220: as full-width katakana in JIS X 0208
        Escape,    // 50221: after ESC ( I
        ShiftOut,  // 50222: between SO and SI
    };

    explicit Iso2022JpCodec(KanaForm kanaForm) : table_(Cp932Table::Get()), kanaForm_(kanaForm) {}

    Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const override;
    Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                   const EncodeOptions& options) const override;
    std::string_view DefaultCharFrom(const char* given) const override;
    // An escape sequence and a character for every unit, and the closing SI and ESC ( B.
    std::size_t EncodedBound(std::size_t units) const override { return 5 * units + 4; }

private:

    const Cp932Table& table_;
    KanaForm kanaForm_;
};

} // namespace text::codecs
