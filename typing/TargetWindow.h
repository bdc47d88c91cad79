// The program the user was working in when the pop-up was called: what the desktop tells of
// each top-level window, the windows that cannot receive a translation, and the choice of
// the target from the active window down the stacking order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
struct TopLevelWindow;
} // namespace desktop

namespace typing {

// One top-level window as the desktop describes it.
struct DesktopWindow {
    std::uint32_t id = 0;
    // The root window, or a window of the desktop or dock type.
    bool desktop = false;
    // A window of this program (the pop-up, its list, its dialogs).
    bool ownProcess = false;
    // Takes no keyboard input (ICCCM input hint false without WM_TAKE_FOCUS).
    bool refusesInput = false;
    bool keptAbove = false;
    // Mapped and not minimised.
    bool viewable = true;
    std::string title;
    // The two parts of the window's class.
    std::string instanceName;
    std::string className;
};

// The window as the desktop layer describes it: minimised or unmapped windows are not
// viewable, desktop and dock windows count as the desktop.
DesktopWindow FromDesktopWindow(const desktop::TopLevelWindow& window);

// Whether the window cannot be the target, tested in this order: no window, the desktop,
// this program's own, refusing input, kept above the others, not viewable, or titled exactly
// "Mode" or "Conv" (an input method's status windows).
bool IsUnsuitableTarget(const DesktopWindow* window);

// The target: the active window when it is suitable, else the first suitable window below it
// in `stacking` (top first); without an active window in the list, the walk starts at the
// top. None when the walk runs out.
std::optional<DesktopWindow> FindTargetWindow(const std::vector<DesktopWindow>& stacking,
                                              std::optional<std::uint32_t> active);

} // namespace typing
