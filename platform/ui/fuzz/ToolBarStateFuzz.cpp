// libFuzzer target of the toolbar state reader: any bytes are read or refused without
// fault, and what is read writes back to the same bytes.
#include "platform/ui/ToolBarState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto commands = ui::ReadButtonState(bytes); commands && ui::WriteButtonState(*commands) != bytes) {
        std::abort();
    }
    return 0;
}
