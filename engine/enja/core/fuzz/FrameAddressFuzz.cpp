// Any address, read as UTF-16 units, through the frame address operations: no crash; an
// address with a scheme that splits rebuilds to one that splits the same way again (without
// a scheme the rebuilt address has no "://", so a "://" after an empty scheme is not kept);
// the split host holds no "/".
#include "engine/enja/core/FrameAddress.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string address;
    for (std::size_t at = 0; at + 2 <= size; at += 2)
        address.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    const auto parts = enja::SplitAddress(address);
    const std::u16string normalised = enja::NormaliseFrameAddress(address);
    const std::u16string host = enja::FrameAddressSplitter().HostPart(address);
    if (!parts) {
        if (normalised != address || !host.empty())
            std::abort();
        return 0;
    }
    const auto again = enja::SplitAddress(enja::RebuildAddress(*parts));
    if (!parts->scheme.empty() && (!again || again->host != parts->host || again->path != parts->path))
        std::abort();
    if (parts->host.find(u'/') != std::u16string::npos)
        std::abort();
    return 0;
}
