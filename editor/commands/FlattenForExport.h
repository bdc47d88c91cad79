// A sentence's text made into one line for the side-by-side and interlinear text exports.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The text without the LFs at its end, each remaining LF and TAB a blank.
std::u16string FlattenForExport(std::u16string_view text);

} // namespace editor
