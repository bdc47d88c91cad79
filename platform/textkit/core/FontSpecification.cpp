#include "platform/textkit/core/FontSpecification.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace textkit {

namespace {

constexpr std::size_t kFaceNameOffset = 28;
constexpr std::size_t kFaceNameBytes = 32;

std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[offset]) |
                                static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

void WriteInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// The face name in code page 932, cut at a character boundary to leave room for its NUL.
std::string EncodedFaceName(std::u16string face)
{
    std::string bytes = text::FromUtf16(face, CP_SHIFT_JIS);
    while (bytes.size() >= kFaceNameBytes) {
        face.pop_back();
        if (!face.empty() && face.back() >= 0xD800 && face.back() < 0xDC00) {
            face.pop_back();
        }
        bytes = text::FromUtf16(face, CP_SHIFT_JIS);
    }
    return bytes;
}

// Windows' MulDiv: a * b / c rounded half away from zero.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    const std::int64_t half = std::llabs(c) / 2;
    const std::int64_t rounded = (product < 0) == (c < 0) ? product + half : product - half;
    return static_cast<std::int32_t>(rounded / c);
}

} // namespace

LogFont ReadLogFont(std::span<const std::uint8_t> record)
{
    if (record.size() < kLogFontSize) {
        throw std::invalid_argument("textkit: a LOGFONT record is 60 bytes long");
    }
    LogFont font;
    font.height = ReadInt32(record, 0);
    font.width = ReadInt32(record, 4);
    font.escapement = ReadInt32(record, 8);
    font.orientation = ReadInt32(record, 12);
    font.weight = ReadInt32(record, 16);
    font.italic = record[20];
    font.underline = record[21];
    font.strikeOut = record[22];
    font.charSet = record[23];
    font.outPrecision = record[24];
    font.clipPrecision = record[25];
    font.quality = record[26];
    font.pitchAndFamily = record[27];
    const auto face = record.subspan(kFaceNameOffset, kFaceNameBytes);
    const auto nul = std::find(face.begin(), face.end(), std::uint8_t{0});
    font.faceName = text::ToUtf16(std::string(face.begin(), nul), CP_SHIFT_JIS);
    return font;
}

std::array<std::uint8_t, kLogFontSize> WriteLogFont(const LogFont& font)
{
    std::array<std::uint8_t, kLogFontSize> record{};
    WriteInt32(record, 0, font.height);
    WriteInt32(record, 4, font.width);
    WriteInt32(record, 8, font.escapement);
    WriteInt32(record, 12, font.orientation);
    WriteInt32(record, 16, font.weight);
    record[20] = font.italic;
    record[21] = font.underline;
    record[22] = font.strikeOut;
    record[23] = font.charSet;
    record[24] = font.outPrecision;
    record[25] = font.clipPrecision;
    record[26] = font.quality;
    record[27] = font.pitchAndFamily;
    const std::string face = EncodedFaceName(font.faceName);
    std::copy(face.begin(), face.end(), record.begin() + kFaceNameOffset);
    return record;
}

void IncrementalFontSpecification::SetFaceName(std::u16string faceName)
{
    font.logFont.faceName = std::move(faceName);
    faceNameSpecified = true;
}

void IncrementalFontSpecification::SetBold(bool bold)
{
    font.logFont.weight = bold ? kBoldWeight : kNormalWeight;
    boldSpecified = true;
}

void IncrementalFontSpecification::SetItalic(bool italic)
{
    font.logFont.italic = italic ? 1 : 0;
    italicSpecified = true;
}

void IncrementalFontSpecification::SetUnderline(bool underline)
{
    font.logFont.underline = underline ? 1 : 0;
    underlineSpecified = true;
}

void IncrementalFontSpecification::SetSubOrSuperScript(SubOrSuperScript position)
{
    font.subOrSuperScript = position;
    subOrSuperScriptSpecified = true;
}

void IncrementalFontSpecification::SetStrikeOut(bool strikeOut)
{
    font.logFont.strikeOut = strikeOut ? 1 : 0;
    strikeOutSpecified = true;
}

void IncrementalFontSpecification::SetHeight(std::int32_t height)
{
    font.logFont.height = height;
    heightSpecified = true;
}

void IncrementalFontSpecification::SetPointSizeIncrement(int points)
{
    pointSizeIncrement = points;
    pointSizeIncrementSpecified = true;
}

void IncrementalFontSpecification::SetTextColor(Color color)
{
    font.textColor = color;
    textColorSpecified = true;
}

void IncrementalFontSpecification::SetWholeFont(const LogFont& logFont)
{
    font.logFont = logFont;
    wholeFontSpecified = true;
}

int PointSizeOfHeight(std::int32_t height, int logPixelsY)
{
    return MulDiv(std::abs(static_cast<std::int64_t>(height)), 72, logPixelsY);
}

std::int32_t HeightOfPointSize(int points, int logPixelsY)
{
    return MulDiv(-points, logPixelsY, 72);
}

FontSpecification MergeFontSpecification(const FontSpecification& font, const IncrementalFontSpecification& spec,
                                         int logPixelsY)
{
    FontSpecification merged = font;
    LogFont& out = merged.logFont;
    const LogFont& in = spec.font.logFont;
    if (spec.faceNameSpecified) {
        out.faceName = in.faceName;
        out.charSet = kDefaultCharSet;
    }
    if (spec.boldSpecified) {
        out.weight = in.weight > kNormalWeight ? kBoldWeight : kNormalWeight;
    }
    if (spec.italicSpecified) {
        out.italic = in.italic != 0 ? 1 : 0;
    }
    if (spec.underlineSpecified) {
        out.underline = in.underline != 0 ? 1 : 0;
    }
    if (spec.subOrSuperScriptSpecified) {
        merged.subOrSuperScript = spec.font.subOrSuperScript;
    }
    if (spec.strikeOutSpecified) {
        out.strikeOut = in.strikeOut != 0 ? 1 : 0;
    }
    if (spec.heightSpecified) {
        out.height = in.height;
    }
    if (spec.pointSizeIncrementSpecified) {
        const int points = std::max(1, PointSizeOfHeight(out.height, logPixelsY) + spec.pointSizeIncrement);
        out.height = HeightOfPointSize(points, logPixelsY);
    }
    if (spec.textColorSpecified) {
        merged.textColor = spec.font.textColor;
    }
    if (spec.wholeFontSpecified) {
        out = in;
    }
    return merged;
}

void MergeIncrementalFontSpecification(IncrementalFontSpecification& target,
                                       const IncrementalFontSpecification& spec)
{
    const LogFont& in = spec.font.logFont;
    if (spec.wholeFontSpecified) {
        target.SetWholeFont(in);
    }
    if (spec.faceNameSpecified) {
        target.SetFaceName(in.faceName);
    }
    if (spec.boldSpecified) {
        target.SetBold(in.weight > kNormalWeight);
    }
    if (spec.italicSpecified) {
        target.SetItalic(in.italic != 0);
    }
    if (spec.underlineSpecified) {
        target.SetUnderline(in.underline != 0);
    }
    if (spec.subOrSuperScriptSpecified) {
        target.SetSubOrSuperScript(spec.font.subOrSuperScript);
    }
    if (spec.strikeOutSpecified) {
        target.SetStrikeOut(in.strikeOut != 0);
    }
    if (spec.heightSpecified) {
        target.SetHeight(in.height);
    }
    if (spec.pointSizeIncrementSpecified) {
        target.SetPointSizeIncrement(spec.pointSizeIncrement);
    }
    if (spec.textColorSpecified) {
        target.SetTextColor(spec.font.textColor);
    }
}

} // namespace textkit
