// The translation options of the previous version's workspaces: which stored option items
// are read, which stored values each accepts, and the engine preference and value text each
// accepted value becomes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace editor {

struct WorkspaceOptionValue {
    std::uint32_t threshold;
    const char* text;
};

struct WorkspaceOption {
    enum class Accepts {
        yesNo,  // any value, 0 counting as no and any other as yes
        range,  // lowest to highest
        listed, // exactly the thresholds
    };
    std::uint32_t item;
    const char* preference;
    Accepts accepts;
    std::uint32_t lowest;
    std::uint32_t highest;
    std::span<const WorkspaceOptionValue> values; // ascending thresholds
};

// The options that set a preference, in ascending item order.
std::span<const WorkspaceOption> WorkspaceOptions();
// The option of the item; none for an item that sets no preference.
const WorkspaceOption* FindWorkspaceOption(std::uint32_t item);

// The stored items of the options record in the order they stand: 1 to 10, 101 to 106 and
// 11 to 16. The items without an option are read and have no effect.
std::span<const std::uint32_t> WorkspaceOptionItems();

// Whether the stored value is valid for the item: never above 65535, and inside the
// option's accepted values.
bool WorkspaceOptionAccepts(std::uint32_t item, std::uint32_t value);

// The preference text of a valid value: the text of the first threshold at least the
// value (a yes counts as 1), the last text above every threshold.
std::string_view WorkspaceOptionText(const WorkspaceOption& option, std::uint32_t value);

} // namespace editor
