// When a character was last typed into any text pane of the program, on the user-interface
// layer's tick clock: the document's background scans wait for a pause in typing.
#pragma once

#include <cstdint>

namespace editor {

// 0 until the first keystroke.
std::uint64_t LastKeystrokeTime();
// The panes call it with the tick of each character typed.
void SetLastKeystrokeTime(std::uint64_t tick);

} // namespace editor
