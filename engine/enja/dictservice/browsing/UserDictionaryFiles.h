// The file object of a user dictionary that a client's preferences select, found by the
// name the preferences list it under.
#pragma once

#include "engine/enja/userdict/UDFileInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string_view>

namespace enja {

// The file of the first open dictionary of the preferences whose listed name equals `name`
// exactly, letter case included. Throws E_INVALIDARG when none has the name or the one
// that has it is no user dictionary, E_FAIL when its file object has no IUDFile.
com::ComPtr<IUDFile> OpenUserDictionaryFile(IDispatch* preferences, std::u16string_view name);

} // namespace enja
