// Converter of code page 932 (Shift-JIS with the NEC and IBM extensions, as Windows has it).
// Internal to platform_text.
#pragma once

#include "platform/text/Codec.h"
#include "platform/text/Cp932Table.h"

namespace text::codecs {

class ShiftJisCodec final : public Codec {
public:
    ShiftJisCodec() : table_(Cp932Table::Get()) {}

    Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const override;
    Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                   const EncodeOptions& options) const override;
    std::string_view DefaultCharFrom(const char* given) const override;
    std::size_t EncodedBound(std::size_t units) const override { return 2 * units; }

private:
    const Cp932Table& table_;
};

} // namespace text::codecs
