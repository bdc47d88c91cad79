// The body text of an RTF file: paragraphs, line breaks, tabs and table cells as plain-text
// characters, the bytes of its code page and its Unicode escapes decoded, the groups that
// hold no body text (tables of fonts, colours and styles, document information, pictures,
// headers and footers, ignorable destinations) left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// Whether the bytes start as an RTF file does ("{\rtf").
bool LooksLikeRtf(std::string_view bytes);

// The text of the RTF bytes, or nothing when they are no RTF file. Malformed input (braces
// that do not balance, unknown control words, escapes cut short) gives what text it holds.
std::optional<std::u16string> ReadRtfText(std::string_view bytes);

} // namespace editor
