// A pop-up menu whose items show UTF-16 texts in the font of a font preference (by default
// that of the interface language), the checked items with the check mark 1500. The quick
// translator fills its word sub-menus with it through AppendMenuItemText.
#pragma once

#include "platform/base/Types.h"

#include <QMenu>
#include <QPixmap>

#include <string>
#include <vector>

namespace client {

class UnicodeMenu : public QMenu {
public:
    // `fontPreferenceName` (narrow, ANSI code page) names the shared font preference the items
    // are drawn in; empty names the interface language's ("Japanese", "English").
    explicit UnicodeMenu(const std::string& fontPreferenceName, QWidget* parent = nullptr);

    // Appends the item; its data is the index of its text in ItemTexts().
    bool AppendItem(UINT flags, unsigned id, const std::u16string& text);

    const std::vector<std::u16string>& ItemTexts() const { return itemTexts_; }
    const std::u16string& FontPreferenceName() const { return fontPreferenceName_; }

private:
    std::vector<std::u16string> itemTexts_;
    QPixmap checkBitmap_;
    std::u16string fontPreferenceName_;
};

// Appends to a UnicodeMenu through AppendItem, to any other menu as a plain item with the
// text unchanged (Qt menus show UTF-16 text).
bool AppendMenuItemText(QMenu& menu, UINT flags, unsigned id, const std::u16string& text);

} // namespace client
