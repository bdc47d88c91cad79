// Checks the structure of a compound file before any of it is read: the header, the
// allocation tables, every sector chain and the directory tree. A damaged file is refused
// with a message that says what is wrong, so no reader follows a chain out of the file or
// round a loop, and nothing is silently left out.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <span>

namespace storage {

// How deep the directory tree may nest, counting sibling links as the file stores them
// (some writers chain siblings in a list): deeper trees are refused rather than walked by
// a reader that recurses.
inline constexpr std::size_t kMaxDirectoryDepth = 10000;

// Throws StorageError: STG_E_FILEALREADYEXISTS when `bytes` are no compound file at all,
// STG_E_INVALIDHEADER for a header of a kind this reader does not take (only versions 3
// and 4 with their standard sector sizes), STG_E_DOCFILECORRUPT for a damaged file.
void CheckCompoundFile(std::span<const BYTE> bytes);

} // namespace storage
