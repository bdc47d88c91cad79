// The standard edit commands the controls handle, the names of their undoable actions in
// the interface language, and the Undo and Redo menu texts built from those names.
#pragma once

#include <QString>

#include <string_view>

namespace client {

inline constexpr unsigned ID_EDIT_CLEAR = 57632;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;

// Sets the text kit's process-wide names of undoable actions in the language of the index
// (0 English, 1 Japanese, 2 Spanish; any other index gives English).
void SetUndoCommandNamesForLanguage(int languageIndex);

enum class UndoVerb { Undo, Redo };
// The Undo or Redo menu text with the action's name, in the language of the index.
QString ComposeVerbObjectText(UndoVerb verb, std::u16string_view commandName, int languageIndex);

} // namespace client
