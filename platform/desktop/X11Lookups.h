// The two questions every X11 backend of this folder asks its server first: the root
// window of its screen and the atom of a name.
#pragma once

#include <xcb/xcb.h>

namespace desktop {

// The root window of the screen numbered `screenNumber`; XCB_WINDOW_NONE without that screen.
xcb_window_t RootWindow(xcb_connection_t* connection, int screenNumber);
// The atom of `name`, made when the server has none yet; XCB_ATOM_NONE when the server does
// not answer.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

} // namespace desktop
