// ITypeLib over a generated library description: its attributes and help string, and
// the type information of every type it lists.
#pragma once

#include "platform/com/Descriptions.h"

namespace com {

HRESULT CreateTypeLib(const TypeLibraryDescription& library, ITypeLib** typeLib);

} // namespace com
