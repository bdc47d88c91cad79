/*
 * Formats an export time for display, and writes and reads it as decimal text for storage. The
 * functions share no state, but SaveTimeText and ParseSaveTime must agree on the format for a
 * saved time to come back unchanged.
 */
#include "styles/ExportTime.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>
#include <string>

namespace styles {

std::u16string FormatExportTime(std::time_t time, std::string_view zone)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kMedium, icu::Locale::getJapan()));
    if (!format)
        return {};
    // The format takes ownership of the new zone, so nothing here deletes it.
    if (!zone.empty())
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
            icu::StringPiece(zone.data(), static_cast<int32_t>(zone.size())))));
    icu::UnicodeString text;
    // ICU dates count milliseconds, hence the factor.
    format->format(static_cast<UDate>(time) * 1000.0, text);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::u16string SaveTimeText(std::time_t time)
{
    // A 64-bit number takes at most 20 characters with its sign, so it fits.
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), time);
    return std::u16string(digits, written.ptr);
}

std::time_t ParseSaveTime(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == u' ' || (text[start] >= u'\t' && text[start] <= u'\r')))
        ++start;
    std::string ascii;
    // Stopping at the first non-ASCII character keeps the narrowing to char lossless.
    for (std::size_t at = start; at < text.size() && text[at] < 0x80; ++at)
        ascii.push_back(static_cast<char>(text[at]));
    const char* first = ascii.data();
    // from_chars accepts a minus sign but no plus, so " +12x" is read from the 1 and gives 12.
    if (!ascii.empty() && ascii.front() == '+')
        ++first;
    std::time_t seconds = 0;
    const std::from_chars_result read = std::from_chars(first, ascii.data() + ascii.size(), seconds);
    return read.ec == std::errc() ? seconds : 0;
}

} // namespace styles
