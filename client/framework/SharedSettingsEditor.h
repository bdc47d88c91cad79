// Opening the shared settings editor program ("SharedSettingsEditor.Application"), or bringing
// its running instance forward, from any client program.
#pragma once

#include <cstdint>

namespace client {

// Restores and activates a window of another program by its native id (what an applet's
// GetHwnd answers). The desktop layer supplies it; where none is installed (or the desktop
// allows none) the window is left as it is.
class ForeignWindowActivator {
public:
    virtual ~ForeignWindowActivator() = default;
    virtual void RestoreAndActivate(std::int64_t nativeId) = 0;
};

// Installs the activator (null removes it); returns the previous one.
ForeignWindowActivator* SetForeignWindowActivator(ForeignWindowActivator* activator);

// Creates the editor's applet object, has it show itself (Command 0) and brings its window
// forward. Throws AppletCreationError_CannotBeFound or AppletCreationError_CannotBeStarted
// (without an applet name) when the class is not registered or cannot be started,
// E_OUTOFMEMORY when the object lacks the applet interface, and a failing call's HRESULT.
void OpenSharedSettingsEditor();

} // namespace client
