/*
 * Rebuilds the style menu from the names and current style that the chooser base reads. Refresh
 * empties the menu and runs AddOptionItems, which checks the current name and passes each entry to
 * InsertItem, where the escaped text is kept and the action gets its index.
 */
#include "client/engine/widgets/OptionChooserMenu.h"

#include "common/services/NarrowStrings.h"
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/MenuItems.h"

#include <QAction>

#include <algorithm>

namespace client {

OptionChooserMenu::OptionChooserMenu(QWidget* parent)
    : QMenu(parent), parentWindow_(parent), checkBitmap_(LoadCheckBitmap())
{
}

void OptionChooserMenu::Refresh()
{
    OptionChooser_::Refresh();
    clear();
    // Emptied together with the actions, because each action's data is an index into this list.
    itemTexts_.clear();
    AddOptionItems(0);
    AddExtraItems();
}

void OptionChooserMenu::InsertItem(int position, UINT flags, unsigned id, const std::string& text)
{
    itemTexts_.push_back(EscapeMenuAmpersands(text));
    QAction* action = InsertMenuAction(*this, position, flags, id, FromNarrow(itemTexts_.back()),
                                       (flags & MF_CHECKED) != 0 ? QIcon(checkBitmap_) : QIcon());
    action->setData(static_cast<int>(itemTexts_.size() - 1));
}

void OptionChooserMenu::AddOptionItems(int firstPosition)
{
    const std::size_t count = std::min(names_.size(), kMaxChooserEntries);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string& name = names_[index];
        // Letter case is ignored, so a current style "FORMAL" still checks the item "Formal".
        const UINT flags = MF_BYPOSITION | (StringsEqualNoCase(name, current_) ? MF_CHECKED : 0);
        InsertItem(firstPosition + static_cast<int>(index), flags, kFirstChooserEntry + static_cast<unsigned>(index),
                   GetDisplayName(name));
    }
}

} // namespace client
