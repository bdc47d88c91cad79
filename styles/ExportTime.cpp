#include "styles/ExportTime.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace styles {

std::u16string FormatExportTime(std::time_t time, std::string_view zone)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kMedium, icu::Locale::getJapan()));
    if (!format)
        return {};
    if (!zone.empty())
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
            icu::StringPiece(zone.data(), static_cast<int32_t>(zone.size())))));
    icu::UnicodeString text;
    format->format(static_cast<UDate>(time) * 1000.0, text);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

} // namespace styles
