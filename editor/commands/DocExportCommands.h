// The identifiers of the text export and look-up dictionary choice commands of the document.
#pragma once

namespace editor {

// Exports the active view's text in its own layout (toolbar only).
inline constexpr unsigned ID_EXPORT_VIEW = 5001;
// Exports the whole document in a fixed layout.
inline constexpr unsigned ID_EXPORT_SOURCE = 5100;
inline constexpr unsigned ID_EXPORT_TRANSLATION = 5101;
inline constexpr unsigned ID_EXPORT_SIDE_BY_SIDE = 5102;
inline constexpr unsigned ID_EXPORT_INTERLINEAR = 5103;
// Looks the selected word up with the chosen look-up component.
inline constexpr unsigned ID_LOOKUP = 33001;
inline constexpr unsigned ID_LOOKUP_DICTIONARY = 33030;
inline constexpr unsigned ID_LOOKUP_ELECTRONIC_DICTIONARY = 33031;
// The choice of a look-up component: the first one, and how many there may be.
inline constexpr unsigned ID_CHOOSE_LOOKUP_DICTIONARY_FIRST = 35201;
inline constexpr unsigned ID_CHOOSE_LOOKUP_DICTIONARY_LAST = 35229;

} // namespace editor
