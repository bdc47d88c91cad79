// The text of a Windows-style system error code, as the platform reports file-system
// failures (platform/base/FileError.h), for the engines' dictionary-file operations whose
// clients show the code's message.
#pragma once

#include "platform/base/HResult.h"

#include <optional>
#include <string_view>

namespace server {

// The message of a code the platform reports; nothing for any other code.
std::optional<std::u16string_view> SystemErrorText(DWORD code);

} // namespace server
