// libFuzzer target of the activation channel's readers: any bytes are read or refused, and
// what is read writes back to the same bytes.
#include "platform/ui/ActivationMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto request = ui::DecodeRequest(bytes); request && ui::EncodeRequest(*request) != bytes) {
        std::abort();
    }
    if (const auto state = ui::DecodeState(bytes); state && ui::EncodeState(*state) != bytes) {
        std::abort();
    }
    return 0;
}
