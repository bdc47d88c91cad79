// For the life of the object the user seems to type on (the tick clock stands still at the
// last keystroke), so the sentence-end scan keeps waiting for a pause and a sentence whose
// end is unchecked stays so until the test confirms it.
#pragma once

#include "editor/commands/LastKeystrokeTime.h"

#include "platform/ui/TickClock.h"

#include <cstdint>

namespace editor::testing {

class TypingGoesOn {
public:
    TypingGoesOn()
    {
        ui::SetTickSource([] { return std::uint64_t{1000}; });
        SetLastKeystrokeTime(1000);
    }
    ~TypingGoesOn()
    {
        ui::SetTickSource(nullptr);
        SetLastKeystrokeTime(0);
    }
    TypingGoesOn(const TypingGoesOn&) = delete;
    TypingGoesOn& operator=(const TypingGoesOn&) = delete;
};

} // namespace editor::testing
