// A fuzz target for the replay driver's own tests: it refuses to run an input before the
// driver has called its initialisation, and prints each input's size, so that the tests see
// that every input of a folder was handed over whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool initialized = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initialized = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size)
{
    if (!initialized)
        std::abort();
    std::printf("probe: %zu bytes\n", size);
    return 0;
}
