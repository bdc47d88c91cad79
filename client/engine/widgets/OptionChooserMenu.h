// The pop-up menu of the translation styles: one item per style stored for the owner's engine
// (the current one checked), filled when the menu gets its owner. The style buttons show it;
// a window may also insert it into its own menus and handle its commands 1234 to 1334.
#pragma once

#include "client/engine/OptionChooser_.h"

#include "platform/base/Types.h"

#include <QMenu>
#include <QPixmap>

#include <string>
#include <vector>

namespace client {

class OptionChooserMenu : public QMenu, public OptionChooser_ {
public:
    // `parent` receives the menu's commands.
    explicit OptionChooserMenu(QWidget* parent);

    // Reads the styles and the current style, then lists them anew and adds the extra items.
    void Refresh() override;
    // Inserts the style item `id` with the text (every "&" doubled) at the position.
    virtual void InsertItem(int position, UINT flags, unsigned id, const std::string& text);
    // One item per style from the position on, at most 101 (commands 1234 to 1334).
    virtual void AddOptionItems(int firstPosition);
    virtual void AddExtraItems() {}

    // The escaped narrow text of each style item, in insertion order; an item's data is its index.
    const std::vector<std::string>& ItemTexts() const { return itemTexts_; }

protected:
    QWidget* parentWindow_;
    std::vector<std::string> itemTexts_;
    QPixmap checkBitmap_;
};

} // namespace client
