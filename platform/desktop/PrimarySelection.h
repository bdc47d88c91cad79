// The primary selection: the text the user last selected in any program of an X11 desktop,
// which X11 keeps apart from the clipboard. A Wayland desktop offers none to a program that
// lacks the focus, so the text is empty there.
#pragma once

#include <string>

namespace desktop {

// The primary selection of the X server that DISPLAY names, in UTF-8; empty without an X11
// desktop, without an owner, or when the owner gives no text in time.
std::string ReadPrimarySelection();

// The primary selection of the X server `display` (DISPLAY's form), in UTF-8, asked for as
// UTF-8 text and else as Latin-1 text (converted); transfers in parts are followed to their
// end. Empty as above.
std::string ReadX11PrimarySelection(const std::string& display);

} // namespace desktop
