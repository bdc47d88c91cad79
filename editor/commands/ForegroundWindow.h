// The window in front, remembered while a companion program is told something (which may
// bring its window forward) and given the activation back afterwards. The desktop is asked
// through its window list; a desktop that tells nothing (Wayland) remembers nothing.
#pragma once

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

} // namespace editor
