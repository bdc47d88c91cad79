// A single ICU converter opened by name, used to read ICU's mapping tables when the
// system's own conversion tables are built. Internal to platform_text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

namespace text::codecs {

class IcuConverter {
public:
    // Opens the converter with its best-fit (fallback) mappings on; throws
    // std::runtime_error when ICU has no such converter.
    explicit IcuConverter(const char* name);
    ~IcuConverter();
    IcuConverter(const IcuConverter&) = delete;
    IcuConverter& operator=(const IcuConverter&) = delete;

    // The single UTF-16 unit `bytes` decode to as a whole, or 0xFFFF when they are not
    // exactly one mapped BMP character.
    char16_t DecodeOne(std::string_view bytes) const;
    // The bytes of one BMP character, empty when it has no mapping.
    std::string EncodeOne(char16_t c) const;
    // DecodeOne of each two bytes of `pairs`, whose first byte the converter takes for
    // a lead byte, in one pass through ICU.
    std::vector<char16_t> DecodePairs(std::string_view pairs) const;
    // EncodeOne of each BMP character (no surrogates) in one pass through ICU.
    std::vector<std::string> EncodeEach(std::span<const char16_t> characters) const;
    // BMP characters (no surrogates) with a mapping to bytes: round-trip ones only, or
    // together with the one-way best-fit ones.
    std::vector<char16_t> EncodableCharacters(bool withBestFit) const;

private:
    UConverter* converter_;
};

} // namespace text::codecs
