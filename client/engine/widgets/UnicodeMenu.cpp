/*
 * Builds menus of UTF-16 texts in a preferred font. AppendItem keeps each text and gives the
 * action its index, while AppendMenuItemText lets callers fill a menu without knowing its concrete
 * type.
 */
#include "client/engine/widgets/UnicodeMenu.h"

#include "common/services/StringConversion.h"
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/MenuItems.h"
#include "client/framework/FontPreferences.h"
#include "common/prefs/UILanguage.h"

#include "platform/textkit/view/FontConversion.h"

#include <QAction>

namespace client {

UnicodeMenu::UnicodeMenu(const std::string& fontPreferenceName, QWidget* parent)
    : QMenu(parent),
      checkBitmap_(LoadCheckBitmap()),
      fontPreferenceName_(NarrowToWideString(fontPreferenceName.empty() ? UILanguage::GetName() : fontPreferenceName))
{
    textkit::FontSpecification font;
    // The name is kept wide, but the preference is looked up by its narrow form, hence the
    // conversion back.
    font.logFont = GetLogFontPreference(WideToNarrow(fontPreferenceName_));
    setFont(textkit::ToQFont(font));
}

bool UnicodeMenu::AppendItem(UINT flags, unsigned id, const std::u16string& text)
{
    itemTexts_.push_back(text);
    QAction* action = InsertMenuAction(*this, -1, flags | MF_OWNERDRAW, id, QString::fromStdU16String(text),
                                       (flags & MF_CHECKED) != 0 ? QIcon(checkBitmap_) : QIcon());
    action->setData(static_cast<int>(itemTexts_.size() - 1));
    return true;
}

bool AppendMenuItemText(QMenu& menu, UINT flags, unsigned id, const std::u16string& text)
{
    // The run-time type decides: only a UnicodeMenu also records the text and can show the check
    // bitmap.
    if (auto* unicodeMenu = dynamic_cast<UnicodeMenu*>(&menu)) {
        return unicodeMenu->AppendItem(flags, id, text);
    }
    InsertMenuAction(menu, -1, flags, id, QString::fromStdU16String(text));
    return true;
}

} // namespace client
