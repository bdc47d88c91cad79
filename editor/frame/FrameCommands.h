// The identifiers of the main frame's own commands, status panes and resources; menus,
// toolbars and keys reach the commands by these numbers.
#pragma once

namespace editor {

// The frame resource (title, keys, icon) and the menus of the frame and the document views.
inline constexpr unsigned kFrameResourceId = 128;
inline constexpr unsigned kMainMenuId = 32311;
inline constexpr unsigned kContextMenuId = 32313;

// The status panes after the message pane: the background state, the selection's side and
// its line, and the engine and style choosers.
inline constexpr unsigned ID_PANE_ENGINE_CHOOSER = 23401;
inline constexpr unsigned ID_PANE_STYLE_CHOOSER = 23402;
inline constexpr unsigned ID_PANE_BACKGROUND_STATE = 23403;
inline constexpr unsigned ID_PANE_SELECTION_SIDE = 23404;
inline constexpr unsigned ID_PANE_SELECTION_LINE = 23405;

// The Window menu's commands the frame handles itself.
inline constexpr unsigned ID_WINDOW_CLOSE = 24114;
inline constexpr unsigned ID_WINDOW_CLOSE_ALL = 24115;
inline constexpr unsigned ID_WINDOW_NEXT = 24116;
inline constexpr unsigned ID_WINDOW_PREVIOUS = 24117;
// The window menu's own next-window command, enabled as Next Window is.
inline constexpr unsigned ID_SYSTEM_NEXT_WINDOW = 61504;

// Showing and customising the three toolbars.
inline constexpr unsigned ID_SHOW_GENERAL_TOOLBAR = 6101;
inline constexpr unsigned ID_CUSTOMIZE_GENERAL_TOOLBAR = 6103;
inline constexpr unsigned ID_SHOW_TRANSLATION_TOOLBAR = 6104;
inline constexpr unsigned ID_CUSTOMIZE_TRANSLATION_TOOLBAR = 6106;
inline constexpr unsigned ID_SHOW_TRADOS_TOOLBAR = 6107;
inline constexpr unsigned ID_CUSTOMIZE_TRADOS_TOOLBAR = 6109;

} // namespace editor
