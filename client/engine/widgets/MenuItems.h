// Menu items as the choosers and the Unicode menu insert them: the system's item flags and one
// routine that turns an item with its flags into a command action of a QMenu.
#pragma once

#include "platform/base/Types.h"

#include <QIcon>
#include <QString>

class QAction;
class QMenu;

namespace client {

inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_BYPOSITION = 0x400;

// Inserts a command action before the item at `position` (appends when there is none there):
// greyed or disabled items are disabled, a checked item is checked and carries `icon` (the
// check mark, or the picture of the item). The text is taken as Qt reads it, "&" marking a key.
QAction* InsertMenuAction(QMenu& menu, int position, UINT flags, unsigned id, const QString& text,
                          const QIcon& icon = {});

} // namespace client
