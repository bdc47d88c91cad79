// The pop-up's command prompts and tool tips, taken from the shared command-prompt table
// of the quick translator: each entry holds a prompt, a line feed and a tool tip.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QMenu;

namespace typing {

// Tool tips are cut to this many characters.
inline constexpr std::size_t kMaxToolTipLength = 80;

// The part of a table entry before its first line feed.
std::u16string PromptOfEntry(std::u16string_view entry);
// The part after the first line feed, cut to kMaxToolTipLength characters without parting a
// surrogate pair; empty when the entry has no line feed.
std::u16string ToolTipOfEntry(std::u16string_view entry);

// A command's prompt and tool tip in the interface language (empty without an entry).
std::u16string CommandPrompt(unsigned id);
std::u16string CommandToolTip(unsigned id);

// Gives every command item of `menu` and its submenus its prompt and tool tip.
void ApplyCommandPrompts(QMenu& menu);

} // namespace typing
