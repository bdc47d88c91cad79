// The time a style was exported, as the rename dialog shows it: a long Japanese date and
// time ("2005年4月1日 12:34:56") in every interface language, formatted through ICU and never
// through the C locale.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace styles {

// In the time zone of that identifier ("Asia/Tokyo"), or the system's for an empty one.
std::u16string FormatExportTime(std::time_t time, std::string_view zone = {});

} // namespace styles
