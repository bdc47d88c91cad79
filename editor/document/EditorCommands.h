// The identifiers of the editor's commands that the document handles or posts; menus,
// toolbars and accelerators reach them by these numbers.
#pragma once

namespace editor {

inline constexpr unsigned ID_TRANSLATE_SELECTION = 5005;
inline constexpr unsigned ID_TRANSLATE_ALL_REMAINING = 5006;
inline constexpr unsigned ID_STOP_TRANSLATION = 5007;
inline constexpr unsigned ID_WRITE_ALL_UNDEFINED_WORDS = 30003;
// The translation options editor: its first page, then one command per panel.
inline constexpr unsigned ID_EDIT_TRANSLATION_OPTIONS = 5010;
inline constexpr unsigned ID_EDIT_OPTIONS_DICTIONARIES = 5011;
inline constexpr unsigned ID_EDIT_OPTIONS_INPUT = 5012;
inline constexpr unsigned ID_EDIT_OPTIONS_LEARNING = 5013;
inline constexpr unsigned ID_EDIT_OPTIONS_OUTPUT = 5014;
inline constexpr unsigned ID_EDIT_OPTIONS_FUZZY = 5015;
inline constexpr unsigned ID_TOGGLE_HTML_MODE = 5018;
inline constexpr unsigned ID_TOGGLE_PRE_EDIT = 5019;
inline constexpr unsigned ID_TOGGLE_POST_EDIT = 5020;
inline constexpr unsigned ID_EDIT_COPY_ALL = 6007;
inline constexpr unsigned ID_DELETE_TAGS = 6008;
inline constexpr unsigned ID_SENTENCE_PROPERTIES = 30501;
inline constexpr unsigned ID_OPEN_USER_SENTENCE_END_FILE = 30503;
inline constexpr unsigned ID_INSERT_DO_NOT_TRANSLATE_MARKS = 30506;
inline constexpr unsigned ID_POST_EDIT = 30508;
inline constexpr unsigned ID_OPEN_POST_EDIT_FILE = 30509;
inline constexpr unsigned ID_PRE_EDIT = 30510;
inline constexpr unsigned ID_OPEN_PRE_EDIT_FILE = 30511;

// Sentence ends, locks, bookmarks and the document's popup lists.
inline constexpr unsigned ID_SHOW_POS_SETTINGS = 30004;
inline constexpr unsigned ID_RECHECK_SENTENCE_END = 30502;
inline constexpr unsigned ID_SET_SENTENCE_END = 30504;
inline constexpr unsigned ID_REMOVE_SENTENCE_END = 30505;
inline constexpr unsigned ID_LOCK = 6005;
inline constexpr unsigned ID_UNLOCK = 6006;
inline constexpr unsigned ID_ADD_BOOKMARK = 35001;
inline constexpr unsigned ID_REMOVE_BOOKMARK = 35002;
inline constexpr unsigned ID_REMOVE_ALL_BOOKMARKS = 35003;
inline constexpr unsigned ID_PREVIOUS_BOOKMARK = 35004;
inline constexpr unsigned ID_NEXT_BOOKMARK = 35005;
// The bookmark list: one command per listed bookmark, from the first.
inline constexpr unsigned ID_GO_TO_BOOKMARK_FIRST = 35106;
inline constexpr unsigned ID_GO_TO_BOOKMARK_LAST = 35199;

} // namespace editor
