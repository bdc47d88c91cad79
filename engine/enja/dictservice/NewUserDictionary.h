// The one routine that creates the engine's user dictionaries: the new, empty dictionary is
// written under a temporary name beside its target and renamed onto it only when complete,
// so a failed creation never loses the dictionary that was there.
#pragma once

#include <filesystem>

namespace enja {

// Writes a new, empty user dictionary at `path`. With `replaceExisting` an existing
// dictionary is replaced, except one that this process has open: that one is refused with
// STG_E_SHAREVIOLATION and left as it is. Without it an existing file is refused with
// STG_E_FILEALREADYEXISTS. Throws the HRESULT of any other failure (a write, the rename).
void CreateEmptyUserDictionary(const std::filesystem::path& path, bool replaceExisting);

} // namespace enja
