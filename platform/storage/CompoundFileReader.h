// Reads a whole compound file into memory: its structure is checked first, then libgsf's
// reader hands over every storage and stream.
#pragma once

#include "platform/base/Types.h"
#include "platform/storage/Element.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace storage {

// The root storage of the file held in `bytes`. Throws StorageError (see
// CheckCompoundFile) when the bytes are no compound file or a damaged one.
std::shared_ptr<Element> ReadCompoundFile(std::vector<BYTE> bytes);

// The same for a file on disk; STG_E_FILENOTFOUND, STG_E_PATHNOTFOUND or
// STG_E_ACCESSDENIED when it cannot be read. Messages name the file.
std::shared_ptr<Element> ReadCompoundFile(const std::filesystem::path& path);

} // namespace storage
