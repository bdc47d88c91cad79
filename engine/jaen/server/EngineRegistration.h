// The Japanese-to-English engine program's registration: its class under the classes root
// and its one entry among the translation engines that the engine locator lists.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>

namespace jaen {

// Applies (or, with `registering` false, removes) the registration with `program` as the
// server's path.
HRESULT RegisterEngineJaEn(const std::filesystem::path& program, bool registering);

} // namespace jaen
