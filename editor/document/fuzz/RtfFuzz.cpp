// Any bytes read as an RTF file: the reader gives text or refuses, never crashes, and never
// gives more characters than the input has bytes (each character comes from at least one).
#include "editor/document/RtfTextReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::u16string> text = editor::ReadRtfText(bytes);
    if (text.has_value() != editor::LooksLikeRtf(bytes) || (text && text->size() > size))
        __builtin_trap();
    return 0;
}
