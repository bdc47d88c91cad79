// Values below a sub-key of an open parent key (usually a shared preference file's key):
// the sorted list of the sub-key's value names, an object's persistent image kept in a binary
// value, and the deletion of one value.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

namespace client {

// The sub-key's value names (creating the sub-key when it is missing), sorted in byte order
// and led by one empty name, which stands for the key's default value. A key that cannot be
// opened gives the empty name alone; other failures give what was gathered.
std::vector<std::string> ReadRegistryValueNames(HKEY parent, const char* subKey);

// Loads the object (through IPersistStream) from the binary value (creating the sub-key
// when it is missing). S_OK when it was loaded; S_FALSE when no image is stored (no value,
// or an empty one); otherwise the failure, and the object is left as the object left it:
// E_POINTER for no object, E_NOINTERFACE when it has no IPersistStream,
// HRESULT_FROM_WIN32 of the registry's error when the sub-key or the value cannot be read
// (ERROR_UNSUPPORTED_TYPE for a value that is not binary), E_OUTOFMEMORY, the object's
// refusal of the image, or E_FAIL for anything else that its load throws.
[[nodiscard]] HRESULT LoadPersistStreamFromRegistry(IUnknown* object, HKEY parent, const char* subKey,
                                                    const char* valueName);

// Saves the object's image (without clearing its dirty flag) into the binary value: exactly
// the bytes it wrote. A failing step throws its HRESULT, a failing registry call
// HRESULT_FROM_WIN32 of its error; a block that cannot be locked throws E_OUTOFMEMORY.
void SavePersistStreamToRegistry(IUnknown* object, HKEY parent, const char* subKey, const char* valueName);

// Deletes the value when the sub-key exists; every failure is swallowed.
void DeleteRegistryValue(HKEY parent, const char* subKey, const char* valueName);

} // namespace client
