// A key of the registry written out whole for comparison: one line per key (its path below
// the root) and one per value (name, type and data in hexadecimal), in the registry's order.
#pragma once

#include "platform/registry/Registry.h"

#include <string>
#include <vector>

namespace roundtrip::testing {

// Empty when the key does not exist.
std::vector<std::string> DumpKey(HKEY root, const std::u16string& path);

} // namespace roundtrip::testing
