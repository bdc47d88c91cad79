// The style manager's own resources, built into its window library: its dialogs in English
// and Japanese (every other interface language takes the English ones) and its pictures.
#pragma once

#include "platform/xml/Node.h"

#include <QPixmap>

namespace styles {

// The dialog template of that number in the interface language, or a null node.
xml::Node StyleDialogTemplate(unsigned id);
// The strip of pictures of that bitmap number, its magenta (255, 0, 255) left transparent; a
// null pixmap when there is none.
QPixmap StyleBitmap(unsigned id);

} // namespace styles
