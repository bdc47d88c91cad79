// The window in front, remembered while a companion program is told something (which may
// bring its window forward) and given the activation back afterwards. The desktop is asked
// through its window list; a desktop that tells nothing (Wayland) remembers nothing. Also
// the main window as the companion programs are told of it.
#pragma once

#include "platform/base/Types.h"

#include <cstdint>
#include <optional>

namespace editor {

class ForegroundWindow {
public:
    // Remembers the window that is active now.
    ForegroundWindow();
    // Brings the remembered window forward again when it still exists.
    void Restore() const;

private:
    std::optional<std::uint64_t> window_;
};

// The main window's X11 id; native ids are shared only on X11, so 0 elsewhere and without
// a main window.
LONG NativeMainWindowId();

} // namespace editor
