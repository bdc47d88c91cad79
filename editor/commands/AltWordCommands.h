// The identifiers of the alternative-word commands: the window's command and the range of the
// "Alternate Words" popup's entries, one per alternative of the engine's answer.
#pragma once

namespace editor {

inline constexpr unsigned ID_ALTERNATE_WORDS = 33101;
inline constexpr unsigned ID_ALTERNATE_WORD_FIRST = 33102;
inline constexpr unsigned ID_ALTERNATE_WORD_LAST = 33199;

} // namespace editor
