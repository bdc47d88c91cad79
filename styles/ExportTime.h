// The time a style was exported: as an exported style file keeps it (decimal seconds since
// 1970) and as the rename dialog shows it, a long Japanese date and time
// ("2005年4月1日 12:34:56") in every interface language, formatted through ICU and never
// through the C locale.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace styles {

// In the time zone of that identifier ("Asia/Tokyo"), or the system's for an empty one.
std::u16string FormatExportTime(std::time_t time, std::string_view zone = {});

// The time as the style file's "Style Save Time" holds it: decimal seconds.
std::u16string SaveTimeText(std::time_t time);
// The seconds a "Style Save Time" text begins with, after blanks and an optional sign; 0 for
// a text that begins with no number or holds one too large.
std::time_t ParseSaveTime(std::u16string_view text);

} // namespace styles
