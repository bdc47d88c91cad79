// Writes a tree of storages and streams as a whole new compound file (version 3, small
// streams in the mini stream) through libgsf's writer.
#pragma once

#include "platform/storage/Element.h"

#include <string>

namespace storage {

// The bytes of the file that holds `root`'s children. Throws StorageError
// (STG_E_WRITEFAULT) when the writer fails.
std::string WriteCompoundFile(const Element& root);

} // namespace storage
