// Any bytes read as a version-3 list file: decoded and parsed, every line has a key without
// line feed or carriage return, no value holds one either, and the maps take the lines.
#include "styles/V3ListFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<styles::ListFileLine> lines = styles::ParseListFile(styles::DecodeListFile(bytes));
    for (const styles::ListFileLine& line : lines) {
        const bool broken = line.key.empty() || line.key.find_first_of(u"\r\n\t") != std::u16string::npos ||
                            line.value.find_first_of(u"\r\n\t") != std::u16string::npos;
        if (broken)
            __builtin_trap();
    }
    if (styles::TechDictMapOf(lines).size() > lines.size() || styles::WeightsMapOf(lines).size() > lines.size())
        __builtin_trap();
    return 0;
}
