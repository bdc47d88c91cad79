// The style manager's commands: their identifiers, when each is enabled for the selected item,
// and their prompts (status-bar text and tooltip) in the two interface languages.
#pragma once

#include "styles/StyleTree.h"

#include <optional>
#include <string>
#include <string_view>

namespace styles {

inline constexpr unsigned ID_STYLE_NEW = 32771;
inline constexpr unsigned ID_STYLE_EDIT = 32772;
inline constexpr unsigned ID_STYLE_RENAME = 32773;
inline constexpr unsigned ID_STYLE_DELETE = 32774;
inline constexpr unsigned ID_APPLY_PENDING_SELECTION = 32775;
inline constexpr unsigned ID_SELECT_STYLE = 32776;
inline constexpr unsigned ID_STYLE_IMPORT = 32777;
inline constexpr unsigned ID_STYLE_EXPORT = 32778;
inline constexpr unsigned ID_STYLE_IMPORT_VER3 = 32779;
inline constexpr unsigned ID_USER_DATA = 32780;

// What decides the enabling of the style commands.
struct StyleSelection {
    StyleTreeItemKind kind = eStyleItemNone;
    std::string storedName;
    bool canImportVersion3 = false;
};

// Whether one of the commands above is enabled; none for a command they do not decide.
std::optional<bool> IsStyleCommandEnabled(unsigned id, const StyleSelection& selection);

// A command's whole prompt: status-bar text and tooltip separated by a newline; none for a
// command without one of its own (the standard prompts serve those).
std::optional<std::u16string> StyleCommandPrompt(unsigned id, int languageIndex);

struct PromptParts {
    std::u16string status;  // before the first newline, or the whole text
    std::u16string tooltip; // after it, at most 80 characters; empty without a newline
};
PromptParts SplitPrompt(std::u16string_view prompt);

} // namespace styles
