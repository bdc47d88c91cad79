// Feeds arbitrary bytes to the compiled-dictionary reader: a file it opens must read whole
// without leaving the mapping; any other must be refused with CorruptDictionary.
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/test/CompiledWalk.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int descriptor = ::memfd_create("dictionary", MFD_CLOEXEC);
    if (descriptor < 0)
        return 0;
    if (::write(descriptor, data, size) != static_cast<ssize_t>(size)) {
        ::close(descriptor);
        return 0;
    }
    try {
        enja::test::ReadEverything(enja::OpenCompiledDictionary(descriptor));
    } catch (const enja::CorruptDictionary&) {
    }
    return 0;
}
