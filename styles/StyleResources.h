// The style manager's own resources, built into its window library: its dialogs in English
// and Japanese (every other interface language takes the English ones) and its pictures.
#pragma once

#include "platform/ui/Resources.h"
#include "platform/xml/Node.h"

#include <QPixmap>

#include <memory>

namespace styles {

// Puts the program's set among those every window searches (its menu, keys and strings), once.
void UseStyleResources();

// The dialog template, or the menu, of that number in the interface language (English for
// any language but Japanese), or a null node.
xml::Node StyleDialogTemplate(unsigned id);
xml::Node StyleMenu(unsigned id);
// The strip of pictures of that bitmap number, its magenta (255, 0, 255) left transparent; a
// null pixmap when there is none.
QPixmap StyleBitmap(unsigned id);

} // namespace styles
