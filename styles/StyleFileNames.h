// The names of exported style files: one per language pair in an export folder, named after
// the pair ("Quillmark K MAX Translation Style.WQPEJ" for English to Japanese).
#pragma once

#include <string>
#include <string_view>

namespace styles {

// ".WQP", the pair's first letter and the first letter after its " to "; empty for a pair
// without a " to " after its first character or without a letter after it.
std::string StyleFileExtension(std::string_view pair);
// "Quillmark K MAX Translation Style" and the extension; empty when the extension is.
std::string StyleFileName(std::string_view pair);

} // namespace styles
