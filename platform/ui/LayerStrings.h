// The numbers of the strings this layer shows itself, as the programs know them: the idle
// text of the message pane, the file dialogs' titles, the untitled name, the document and
// printing failures, why a document could not be read or written, the Save-changes question and the not-responding notice.
#pragma once

namespace ui {

inline constexpr unsigned kIdsIdleMessage = 57345;
inline constexpr unsigned kIdsOpenFile = 61440;
inline constexpr unsigned kIdsSaveFile = 61441;
inline constexpr unsigned kIdsAllFilter = 61442;
inline constexpr unsigned kIdsUntitled = 61443;
inline constexpr unsigned kIdsSaveFileCopy = 61444;
inline constexpr unsigned kIdsPreviewClose = 61445;
inline constexpr unsigned kIdsHide = 61457;
inline constexpr unsigned kIdpInvalidFileName = 61696;
inline constexpr unsigned kIdpFailedToOpenDocument = 61697;
inline constexpr unsigned kIdpFailedToSaveDocument = 61698;
inline constexpr unsigned kIdpAskToSave = 61699;
inline constexpr unsigned kIdpFailedToCreateDocument = 61700;
inline constexpr unsigned kIdpFailedToStartPrint = 61702;
inline constexpr unsigned kIdpCommandFailure = 61705;
inline constexpr unsigned kIdpFailedInvalidFormat = 61728;
inline constexpr unsigned kIdpFailedInvalidPath = 61729;
inline constexpr unsigned kIdpFailedDiskFull = 61730;
inline constexpr unsigned kIdpFailedAccessRead = 61731;
inline constexpr unsigned kIdpFailedAccessWrite = 61732;
inline constexpr unsigned kIdsNotRespondingTitle = 61904;
inline constexpr unsigned kIdsNotRespondingText = 61905;

} // namespace ui
