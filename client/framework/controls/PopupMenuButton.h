// The combo box's arrow button, which holds the items and drops the list, and the list
// itself: a text kit list in a frameless pop-up window that takes the keyboard focus and
// hides when it loses it.
#pragma once

#include "client/framework/controls/MFCBigListBox.h"
#include "platform/textkit/core/FontSpecification.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

#include <string>
#include <vector>

namespace client {

class ComboBox_Led;
class PopupMenuButton;

class PopupListBox : public BigListBox_Led {
    Q_OBJECT

public:
    explicit PopupListBox(PopupMenuButton& button);

    std::u16string GetItemText(int row) override;
    int MeasureItemText(const std::u16string& text, QRect& rect, bool wrap) override;
    void SetItems(std::vector<std::u16string> items) { items_ = std::move(items); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<std::u16string> items_;
    PopupMenuButton& button_;
};

class PopupMenuButton : public QAbstractButton, public MFCBigListBoxOwner {
    Q_OBJECT

public:
    explicit PopupMenuButton(ComboBox_Led& comboBox);

    int GetCount() const { return static_cast<int>(items_.size()); }
    std::vector<std::u16string>& Items() { return items_; }
    ComboBox_Led& GetComboBox() const { return comboBox_; }
    PopupListBox& EnsureListWindow();
    // Opens the list under the combo box when there is at least one item.
    void DropDown();
    void SetListFont(const textkit::LogFont& font);
    // Shows the black arrow and enables the button, or the grey one and disables it.
    void SetEnabledLook(bool enable);
    // Hides the list and makes the row the combo box's selection.
    void ItemClicked(MFCBigListBox& list, int row) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<std::u16string> items_;
    QPointer<PopupListBox> list_;
    ComboBox_Led& comboBox_;
    QPixmap bitmap_;
};

} // namespace client
