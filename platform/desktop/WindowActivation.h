// Windows of other programs: restores (un-minimises) and activates one by its native id.
// On an X11 desktop the window manager is asked with its active-window request; a Wayland
// desktop lets no program do so, and nothing happens there. Tests put a recording backend in
// place of the desktop's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class WindowActivationBackend {
public:
    virtual ~WindowActivationBackend() = default;
    virtual void RestoreAndActivate(std::uint64_t windowId) = 0;
};

// Restores and activates the window through the installed backend, or else through the
// X server the environment's DISPLAY names (nothing without one).
void RestoreAndActivateWindow(std::uint64_t windowId);

// Installs a backend in place of the desktop's (null restores it); returns the previous one.
WindowActivationBackend* SetWindowActivationBackend(WindowActivationBackend* backend);

// Sends the active-window request for `windowId` to the window manager of the X server
// `display` (DISPLAY's form; empty: the environment's). False when no server answers.
bool RequestX11Activation(const std::string& display, std::uint32_t windowId);

// The fake backend: records every request.
class RecordingWindowActivationBackend : public WindowActivationBackend {
public:
    void RestoreAndActivate(std::uint64_t windowId) override { requests.push_back(windowId); }
    std::vector<std::uint64_t> requests;
};

} // namespace desktop
