#include "platform/desktop/X11Session.h"

#include <cstdlib>

namespace desktop {

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

const char* DesktopX11Display()
{
    return Set("DISPLAY") && !Set("WAYLAND_DISPLAY") ? std::getenv("DISPLAY") : nullptr;
}

} // namespace desktop
