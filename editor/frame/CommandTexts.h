// The prompt that the status bar shows for a command while its menu item is highlighted or
// the mouse rests on its button, and the tooltip of its toolbar button: the editor's own
// table of command texts in English and Japanese (a resource source of the frame's, apart
// from the string tables), the command's string resource for a command the table lacks.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// The command's text in the interface language (Japanese for every language but English):
// prompt, line feed, tooltip. A command outside the table has the text of its string
// resource, an empty one when there is none.
std::string GetCommandText(std::uint32_t command);
// The text before its first line feed; all of it when there is none.
std::string GetCommandPromptText(std::uint32_t command);
// The text after its first line feed; empty when there is none.
std::string GetCommandToolTipText(std::uint32_t command);

} // namespace editor
