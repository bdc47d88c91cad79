// An owner-drawn list of wide texts: each item wraps its text in the list's width, takes
// its text's height plus 8 pixels and draws it from 3 pixels below its top on a background
// colour of the list's, inverted when selected. The list knows its ideal size (all items, at
// most 300 pixels in whole items), refills itself when its width changes, and can move a
// keyboard cursor of its own with Up and Down (off unless a caller turns it on).
#pragma once

#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "typing/PopupGeometry.h"

#include <string>
#include <vector>

namespace typing {

// VKeyToItem's answers: the key was handled, or the list box's default handling follows.
inline constexpr int kKeyHandled = -2;
inline constexpr int kKeyDefault = -1;

class ListBox_Led : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox_Led(QWidget* parent = nullptr);

    void SetFont(const QFont& font, bool refill);
    // Inserts the texts before `position` (-1: at the end).
    void AppendItems(int position, const std::vector<std::u16string>& texts);
    void ClearItems();
    std::u16string GetItemText(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The width and height that show every item (at most 300 pixels high).
    Size GetIdealSize() const;
    // The keyboard cursor when cursor mode has one, else the selection (-1 for none).
    int GetCurSel() const;
    void SetCurSel(int index);

    virtual void SetCursorMode(bool on);
    virtual void SetCursorIndex(int index);
    bool CursorMode() const { return cursorMode_; }
    int CursorIndex() const { return cursorIndex_; }

    // An item's wrapped text size at the list's width.
    QSize MeasureText(const std::u16string& text) const;
    const QColor& Background() const { return background_; }
    void SetBackground(const QColor& colour) { background_ = colour; }

signals:
    // The keyboard cursor's item was chosen with Enter.
    void cursorChosen(int index);

protected:
    // The key's handling before the list's own: kKeyHandled, kKeyDefault or an item index.
    virtual int VKeyToItem(int key);
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MoveCursor(int step);

    QFont font_;
    QColor background_;
    std::vector<std::u16string> items_;
    bool refilling_ = false;
    bool cursorMode_ = false;
    int cursorIndex_ = -1;
    int measuredWidth_ = -1;
};

// Draws the items of a ListBox_Led: `insets` are the text's distances from the item's
// left, top and bottom edges; with `highlightSelection` a selected item ends in the
// highlight colour instead of the inverse of the background.
class ListBoxLedDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListBoxLedDelegate(ListBox_Led& list, QMargins insets, bool highlightSelection);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListBox_Led& list_;
    QMargins insets_;
    bool highlightSelection_;
};

} // namespace typing
