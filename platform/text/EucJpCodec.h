// Converter of EUC-JP (code pages 20932 and 51932): JIS X 0208 with the rows of code page 932,
// half-width katakana after 0x8E, and JIS X 0212 after 0x8F (read only). Internal to platform_text.
#pragma once

#include "platform/text/Codec.h"
#include "platform/text/Cp932Table.h"

namespace text::codecs {

class EucJpCodec final : public Codec {
public:
    EucJpCodec() : table_(Cp932Table::Get()) {}

    Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const override;
    Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                   const EncodeOptions& options) const override;
    std::string_view DefaultCharFrom(const char* given) const override;
    std::size_t EncodedBound(std::size_t units) const override { return 2 * units; }

private:
    // Decodes the character at the start of bytes into c; returns the bytes it takes, with
    // c left at U+FFFF when they are invalid.
    std::size_t DecodeOne(std::string_view bytes, char16_t& c) const;

    // Writes the EUC-JP form of a code page 932 code; false when it has none.
    bool WriteCode(std::uint16_t code, UnitWriter<char>& out) const;

    const Cp932Table& table_;
};

} // namespace text::codecs
