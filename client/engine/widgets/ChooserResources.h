// The choosers' pictures and texts, built into the library: the pair pictures
// ("LanguagePickerBM_" + source + target, 28 x 16), the unknown pair and the pop-up arrow,
// the check mark 1500 (12 x 12, white meant as transparent), and the style button's command
// texts and the widgets' dialog templates in the interface language.
#pragma once

#include "platform/xml/Node.h"

#include <QPixmap>
#include <QString>

#include <string_view>

namespace client {

inline constexpr unsigned kCheckBitmap = 1500;

// The picture of that resource name, the letter case ignored; a null pixmap when there is none.
QPixmap LoadChooserBitmap(std::string_view name);
// The check mark 1500.
QPixmap LoadCheckBitmap();

// The chooser's text of that number in the interface language (English for 0, Japanese for
// 1, Spanish for any other index).
QString ChooserText(unsigned id);

// The widgets' dialog template of that number in the interface language (as ChooserText
// chooses it), or a null node.
xml::Node ChooserDialogTemplate(unsigned id);

// A narrow (Shift-JIS) text as Qt shows it.
QString FromNarrow(std::string_view text);

} // namespace client
