/*
 * Turns the desktop layer's windows into plain records and searches them for the one to receive
 * the translation. The suitability test takes a pointer, so a missing window can be asked about
 * like a real one.
 */
#include "typing/TargetWindow.h"

#include "platform/desktop/TopLevelWindows.h"

#include <algorithm>

namespace typing {

DesktopWindow FromDesktopWindow(const desktop::TopLevelWindow& window)
{
    DesktopWindow converted;
    converted.id = static_cast<std::uint32_t>(window.id);
    converted.desktop = window.desktopOrDock;
    converted.ownProcess = window.ownProcess;
    converted.refusesInput = window.refusesInput;
    converted.keptAbove = window.keptAbove;
    converted.viewable = window.viewable && !window.minimised;
    converted.title = window.title;
    converted.instanceName = window.instanceName;
    converted.className = window.className;
    return converted;
}

bool IsUnsuitableTarget(const DesktopWindow* window)
{
    // The null test must stay first, since the others read through the pointer.
    return window == nullptr || window->desktop || window->ownProcess || window->refusesInput || window->keptAbove ||
           !window->viewable || window->title == "Mode" || window->title == "Conv";
}

std::optional<DesktopWindow> FindTargetWindow(const std::vector<DesktopWindow>& stacking,
                                              std::optional<std::uint32_t> active)
{
    auto from = stacking.begin();
    if (active) {
        const auto found = std::find_if(stacking.begin(), stacking.end(),
                                        [&](const DesktopWindow& window) { return window.id == *active; });
        if (found != stacking.end())
            from = found;
    }
    // The walk never goes back up: with A, B, C stacked and an unsuitable B active, C is tried and
    // A is not.
    const auto target =
        std::find_if(from, stacking.end(), [](const DesktopWindow& window) { return !IsUnsuitableTarget(&window); });
    if (target == stacking.end())
        return std::nullopt;
    // A copy, so the result outlives the list.
    return *target;
}

} // namespace typing
