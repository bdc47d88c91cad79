/*
 * Converts between single bytes of code page 1252 and UTF-16 through tables that the constructor
 * fills from ICU and that are only read afterwards. Decoding indexes characters_ by byte. Encoding
 * chooses the best-fit or the exact table once per call and lets EncodeUnits walk the text.
 */
#include "platform/text/Windows1252Codec.h"

#include "platform/text/IcuConverter.h"

#include <string>

namespace text::codecs {

namespace {

// Bytes without a character of their own that Windows maps to the C1 control of the same value.
constexpr BYTE kPassThroughBytes[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

} // namespace

Windows1252Codec::Windows1252Codec() : exactCodes_(0x10000, kNoCode), bestFitCodes_(0x10000, kNoCode)
{
    const IcuConverter icu("ibm-5348_P100-1997");
    for (unsigned b = 0; b < 0x100; ++b)
        characters_[b] = icu.DecodeOne(std::string(1, static_cast<char>(b)));
    for (char16_t c : icu.EncodableCharacters(true)) {
        const std::string bytes = icu.EncodeOne(c);
        // A character that does not encode to exactly one byte keeps kNoCode.
        if (bytes.size() == 1)
            bestFitCodes_[c] = static_cast<BYTE>(bytes[0]);
    }
    // Copies from the best-fit table, so that one has to be filled first.
    for (char16_t c : icu.EncodableCharacters(false))
        exactCodes_[c] = bestFitCodes_[c];
    // Runs last, so these bytes override whatever ICU gave for them, in both directions.
    for (BYTE b : kPassThroughBytes) {
        characters_[b] = b;
        exactCodes_[b] = bestFitCodes_[b] = b;
    }
}

Outcome Windows1252Codec::Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const
{
    Outcome outcome;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char16_t c = characters_[static_cast<BYTE>(src[i])];
        if (c != kUnmapped)
            out.Put(c);
        else if (!ReplaceInvalid(outcome, out, strict, i, u'?'))
            break;
    }
    return outcome;
}

Outcome Windows1252Codec::Encode(std::u16string_view src, UnitWriter<char>& out,
                                 const EncodeOptions& options) const
{
    const std::uint16_t* codes = options.bestFit ? bestFitCodes_.data() : exactCodes_.data();
    return EncodeUnits(src, out, options, [&](char16_t c) {
        // A 16-bit unit cannot exceed the tables' 65,536 entries, so the index needs no check.
        if (codes[c] == kNoCode)
            return false;
        out.Put(static_cast<char>(codes[c]));
        return true;
    });
}

} // namespace text::codecs
