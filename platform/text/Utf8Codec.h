// Converter of UTF-8 (code page 65001): each maximal invalid subpart of the bytes and each
// lone surrogate of the UTF-16 text becomes U+FFFD. Internal to platform_text.
#pragma once

#include "platform/text/Codec.h"

namespace text::codecs {

class Utf8Codec final : public Codec {
public:
    Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const override;
    Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                   const EncodeOptions& options) const override;
    std::size_t EncodedBound(std::size_t units) const override { return 3 * units; }
};

} // namespace text::codecs
