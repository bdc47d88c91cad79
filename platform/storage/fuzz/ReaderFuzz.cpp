// libFuzzer target of the compound-file reader: any bytes must give a tree of storages
// and streams or be refused with StorageError; nothing else may happen.
#include "platform/storage/CompoundFileReader.h"
#include "platform/storage/StorageError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        storage::ReadCompoundFile(std::vector<BYTE>(data, data + size));
    } catch (const storage::StorageError&) {
    }
    return 0;
}
