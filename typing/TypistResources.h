// The typing translator's resources: its menus and keys in the three interface languages,
// found through the UI layer once added, and its icons and bitmaps by resource id.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace typing {

// Adds the program's resource set (once) to those the UI layer searches.
void UseProgramResources();
QIcon ProgramIcon(unsigned id);
QPixmap ProgramBitmap(unsigned id);

} // namespace typing
