// Fonts as the system describes them: the fields of the 60-byte LOGFONT record, a
// sub/superscript position and a text colour in 16-bit channels; the incremental form that
// sets only some attributes; and the merge of one onto a font.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace textkit {

inline constexpr std::uint8_t kDefaultCharSet = 1;
inline constexpr std::int32_t kNormalWeight = 400;
inline constexpr std::int32_t kBoldWeight = 700;
inline constexpr std::size_t kLogFontSize = 60;

// The LOGFONT fields; the face name is held as UTF-16 and stored in code page 932.
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::u16string faceName;

    bool operator==(const LogFont&) const = default;
};

// Reads a LOGFONT record (little-endian, face name up to its NUL in code page 932).
// Throws std::invalid_argument for a record shorter than 60 bytes.
LogFont ReadLogFont(std::span<const std::uint8_t> record);
// Writes the 60-byte record; a face name longer than 31 bytes in code page 932 is cut at a
// character boundary.
std::array<std::uint8_t, kLogFontSize> WriteLogFont(const LogFont& font);

enum class SubOrSuperScript : std::uint8_t { Subscript = 0, Superscript = 1, Neither = 2 };

struct Color {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

    bool operator==(const Color&) const = default;
};

struct FontSpecification {
    LogFont logFont;
    SubOrSuperScript subOrSuperScript = SubOrSuperScript::Neither;
    Color textColor;  // black by default

    bool operator==(const FontSpecification&) const = default;
};

// A font specification whose attributes count only where their flag is set. The setters set
// the value and its flag.
struct IncrementalFontSpecification {
    FontSpecification font;
    int pointSizeIncrement = 0;
    bool faceNameSpecified = false;
    bool boldSpecified = false;
    bool italicSpecified = false;
    bool underlineSpecified = false;
    bool subOrSuperScriptSpecified = false;
    bool strikeOutSpecified = false;
    bool heightSpecified = false;
    bool pointSizeIncrementSpecified = false;
    bool textColorSpecified = false;
    // The whole LOGFONT counts, over every attribute above.
    bool wholeFontSpecified = false;

    void SetFaceName(std::u16string faceName);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetUnderline(bool underline);
    void SetSubOrSuperScript(SubOrSuperScript position);
    void SetStrikeOut(bool strikeOut);
    void SetHeight(std::int32_t height);
    void SetPointSizeIncrement(int points);
    void SetTextColor(Color color);
    void SetWholeFont(const LogFont& font);

    bool operator==(const IncrementalFontSpecification&) const = default;
};

// The point size of a LOGFONT height at a vertical resolution (pixels per inch).
int PointSizeOfHeight(std::int32_t height, int logPixelsY);
// The LOGFONT height (negative: a character height) of a point size.
std::int32_t HeightOfPointSize(int points, int logPixelsY);

// Applies to the font each attribute that the incremental style `spec` sets: the face name
// (with the default character set), bold as weight 700 or 400, italic, underline,
// sub/superscript, strike-out, the height, the size increment (the font's point size plus
// the increment, at least 1 point, back to a height at logPixelsY), the colour, and last
// the whole LOGFONT.
FontSpecification MergeFontSpecification(const FontSpecification& font, const IncrementalFontSpecification& spec,
                                         int logPixelsY);

// Sets in target every attribute that spec sets (a later style over an earlier one).
void MergeIncrementalFontSpecification(IncrementalFontSpecification& target,
                                       const IncrementalFontSpecification& spec);

} // namespace textkit
