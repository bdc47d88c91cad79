// Registering the term extractor library: its class keys from its registration script, with
// the library's own path as the in-process server, and its type library.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>

namespace termextract {

// The first failure of the script or the type library, else S_OK.
HRESULT RegisterTermExtractor(const std::filesystem::path& library);
// Removes both; failures are passed over.
void UnregisterTermExtractor(const std::filesystem::path& library);

} // namespace termextract
