// Opening the shared settings editor program ("SharedSettingsEditor.Application"), or bringing
// its running instance forward, from any client program.
#pragma once

namespace client {

// Creates the editor's applet object, has it show itself (Command 0) and brings its window
// forward through the desktop layer (an X11 window manager's activation; nothing where the
// desktop allows none). Throws AppletCreationError_CannotBeFound or
// AppletCreationError_CannotBeStarted (without an applet name) when the class is not
// registered or cannot be started, E_OUTOFMEMORY when the object lacks the applet interface,
// and a failing call's HRESULT.
void OpenSharedSettingsEditor();

} // namespace client
