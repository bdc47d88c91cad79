// Whether a dictionary name is one of this engine's user dictionaries: the engine and its
// library know a user dictionary by the extension ".WQUJE" of its file name, in any case.
#pragma once

#include <string_view>

namespace jaen {

bool IsUserDictionaryFileName(std::u16string_view name);

} // namespace jaen
