// The titles under which the suite shows its companion applets, for the messages that name
// an applet that could not be found or started.
#pragma once

#include <string>
#include <string_view>

namespace client {

// "TMA Browser" -> "Quillmark TMA Browser" (exact match); any other name unchanged.
std::string GetAppletWindowTitle(std::string_view appletName);

} // namespace client
