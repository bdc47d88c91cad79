// The identifiers of the editor's commands that the document handles or posts; menus,
// toolbars and accelerators reach them by these numbers.
#pragma once

namespace editor {

inline constexpr unsigned ID_TRANSLATE_SELECTION = 5005;
inline constexpr unsigned ID_TRANSLATE_ALL_REMAINING = 5006;
inline constexpr unsigned ID_STOP_TRANSLATION = 5007;
inline constexpr unsigned ID_EDIT_COPY_ALL = 6007;
inline constexpr unsigned ID_DELETE_TAGS = 6008;

} // namespace editor
