// The interface every code page's converter implements, the result they report and the
// lookup from a code page number to its converter. Internal to platform_text.
#pragma once

#include "platform/base/Types.h"
#include "platform/text/UnitWriter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text::codecs {

// Unicode of invalid bytes in the Japanese code pages (KATAKANA MIDDLE DOT).
inline constexpr char16_t kJapaneseDefaultUnicode = u'\u30FB';
inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

struct Outcome {
    // Some input was replaced (invalid bytes, or characters written as the default char).
    bool replaced = false;
    // Strict conversions only: offset in the input where conversion stopped.
    std::optional<std::size_t> invalidAt;
};

struct EncodeOptions {
    bool bestFit = true;
    // Stop at the first character that would need the default char instead of writing it.
    bool strict = false;
    // The bytes written for a character without a mapping.
    std::string_view defaultChar = "?";
};

class Codec {
public:
    virtual ~Codec() = default;

    virtual Outcome Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const = 0;
    virtual Outcome Encode(std::u16string_view src, UnitWriter<char>& out,
                           const EncodeOptions& options) const = 0;

    // The default char given by a caller cut to its first character in this code page.
    virtual std::string_view DefaultCharFrom(const char* given) const;
    // The most bytes Encode writes for `units` UTF-16 units.
    virtual std::size_t EncodedBound(std::size_t units) const = 0;
};

// The converter of a code page (CP_ACP and its kin resolved to 932), or null when unsupported.
const Codec* FindCodec(UINT codePage);

// Records invalid input: in strict mode marks where conversion stops and returns false,
// otherwise writes the replacement and returns true.
bool ReplaceInvalid(Outcome& outcome, UnitWriter<char16_t>& out, bool strict, std::size_t offset,
                    char16_t replacement);

// Records a character without a mapping: in strict mode marks where conversion stops and
// returns false, otherwise writes the default char and returns true.
bool WriteDefaultChar(Outcome& outcome, UnitWriter<char>& out, const EncodeOptions& options,
                      std::size_t offset);

// Number of UTF-16 units of the character at `index`: 2 for a surrogate pair, else 1.
inline std::size_t Utf16CharUnits(std::u16string_view s, std::size_t index)
{
    const bool pair = s[index] >= 0xD800 && s[index] <= 0xDBFF && index + 1 < s.size()
                      && s[index + 1] >= 0xDC00 && s[index + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// Encodes unit by unit for code pages whose characters all lie in the BMP: `writeUnit`
// writes the unit's bytes and returns true, or returns false when it has no mapping, in
// which case the whole character (a surrogate pair counts once) becomes the default char.
template <typename WriteUnit>
Outcome EncodeUnits(std::u16string_view src, UnitWriter<char>& out, const EncodeOptions& options,
                    WriteUnit writeUnit)
{
    Outcome outcome;
    std::size_t i = 0;
    while (i < src.size()) {
        if (writeUnit(src[i])) {
            ++i;
            continue;
        }
        if (!WriteDefaultChar(outcome, out, options, i))
            break;
        i += Utf16CharUnits(src, i);
    }
    return outcome;
}

inline bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace text::codecs
