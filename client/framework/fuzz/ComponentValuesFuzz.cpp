// Decodes any bytes as a component number, flag and text: nothing is read beyond the data,
// and a decoded text never holds a zero or more bytes than the data.
#include "client/framework/ComponentValues.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto number = client::DecodeComponentNumber(bytes);
    const auto flag = client::DecodeComponentFlag(bytes);
    const auto text = client::DecodeComponentText(bytes);
    if (number.has_value() != (size >= 4 && size <= client::kComponentValueLimit))
        __builtin_trap();
    if (flag.has_value() != (size >= 1 && size <= client::kComponentValueLimit))
        __builtin_trap();
    if (text && (text->size() > size || text->find('\0') != std::string::npos))
        __builtin_trap();
    return 0;
}
