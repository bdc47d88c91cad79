// How many of the selected sentences carry each flag that the sentence properties window
// shows, and the total selected; the window's check boxes read back into the same record.
#pragma once

#include <array>
#include <cstdint>

namespace editor {

struct SelectionFlagCounts {
    std::uint32_t locked = 0;
    std::uint32_t useSource = 0;
    std::uint32_t machineTranslated = 0;
    std::uint32_t postEdited = 0;
    std::uint32_t bookmarked = 0;
    std::uint32_t needsTranslation = 0;
    std::uint32_t sourceChanged = 0;  // only sentences with a translation
    std::uint32_t manualEnd = 0;
    std::uint32_t total = 0;

    bool operator==(const SelectionFlagCounts&) const = default;
    // The eight counts, in the order above.
    std::array<std::uint32_t, 8> Counts() const;
};

// Whether the two differ in total, or in whether a count means none, all or some.
bool CountsDiffer(const SelectionFlagCounts& a, const SelectionFlagCounts& b);

} // namespace editor
