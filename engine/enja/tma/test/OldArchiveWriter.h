// Writes archives in the older layout for the conversion tests: a 48-byte header with the
// version 3, the character set, the start of the data and the list of deleted blocks, and
// records of a 20-byte fixed part followed by the four texts.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace enja::test {

struct OldEntry {
    std::string source;
    std::array<std::string, 3> targets;
    // Listed as deleted though its state says it is in use.
    bool deleted = false;
};

std::string OldArchiveBytes(const std::vector<OldEntry>& entries);

} // namespace enja::test
