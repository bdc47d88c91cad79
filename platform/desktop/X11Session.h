// The X server of this program's desktop: the one DISPLAY names, unless the session is a
// Wayland one, whose compatibility server shows no other program's windows or keys.
#pragma once

namespace desktop {

// DISPLAY's value, or null without one or in a Wayland session.
const char* DesktopX11Display();

} // namespace desktop
