// The class of the options editor that the quick translator's tests serve from a program of
// its own.
#pragma once

#include "platform/com/Guid.h"

namespace quick::testing {

inline constexpr CLSID kOptionsEditorClass = {0x5B0E7A31, 0x2C44, 0x4F19, {0x9E, 0x61, 0x0D, 0x7A, 0x3B, 0x52, 0xC8, 0x14}};
inline constexpr const char16_t* kOptionsEditorProgID = u"Test.QuickOptionsEditor";

} // namespace quick::testing
