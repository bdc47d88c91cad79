// The main frame's own per-language resources (its title, menus, keys, toolbars and icons),
// English and Japanese, the Japanese ones standing in for any other interface language.
#pragma once

#include <QIcon>
#include <QString>

namespace editor {

// Makes the frame's resource set searchable, in front of the document's, once.
void UseFrameResources();

// An icon of the set by its number (128 the program's, 129 the document's).
QIcon FrameIcon(unsigned id);

} // namespace editor
