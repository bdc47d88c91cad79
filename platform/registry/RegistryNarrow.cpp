// The text of the A calls: names and string data converted between code page 932 and the
// UTF-16 that the hives keep, as Windows' A calls convert them (the calls: Registry.cpp).
#include "platform/registry/RegistryBuffers.h"
#include "platform/text/Conversion.h"

namespace registry {

std::string NarrowOf(std::u16string_view text) { return text::FromUtf16(text, CP_ACP); }

std::u16string WidenedOf(std::string_view text) { return text::ToUtf16(text, CP_ACP); }

} // namespace registry
