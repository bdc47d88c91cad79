#include "typing/TargetWindow.h"

#include <algorithm>

namespace typing {

bool IsUnsuitableTarget(const DesktopWindow* window)
{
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
    const auto target =
        std::find_if(from, stacking.end(), [](const DesktopWindow& window) { return !IsUnsuitableTarget(&window); });
    if (target == stacking.end())
        return std::nullopt;
    return *target;
}

} // namespace typing
