// A list window for very long lists: it holds only the item count and asks for the text of
// the rows it shows. Rows are one line each or word-wrapped to the window's width; the list
// keeps a selected and a highlighted row, scrolls by rows (and inside a row taller than the
// window), and reports a chosen row to its owner. BigListBox_Led draws and measures its
// rows with the text kit's layout.
#pragma once

#include <QAbstractScrollArea>

#include <string>
#include <vector>

namespace client {

class MFCBigListBox;

class MFCBigListBoxOwner {
public:
    virtual ~MFCBigListBoxOwner() = default;
    // Selects the row at once with its highlight and scrolls it into view.
    virtual void ItemClicked(MFCBigListBox& list, int row);
};

class MFCBigListBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The scroll requests of the vertical scroll bar.
    enum ScrollRequest { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK, SB_TOP,
                         SB_BOTTOM, SB_ENDSCROLL };

    explicit MFCBigListBox(MFCBigListBoxOwner* owner, QWidget* parent = nullptr);

    virtual std::u16string GetItemText(int row) = 0;
    // The texts of rows first to last, both included.
    virtual void GetItemTexts(std::vector<std::u16string>& texts, int first, int last);
    virtual void SyncHighlightToSelection();
    virtual void SetSingleLineRows(bool singleLine);
    virtual void SetOwner(MFCBigListBoxOwner* owner);
    // Draws a shown row: its text inside the row less 2 pixels, then the selection frame
    // or the inversion of the highlighted row.
    virtual void DrawItem(QPainter& painter, const std::u16string& text, const QRect& rowRect, int position);
    virtual void DrawSelectionFrame(QPainter& painter, const QRect& rowRect, int position);
    virtual void HandleClick(QPoint point, bool doubleClick);
    virtual void Recalculate(bool erase);
    virtual int ItemFromPoint(QPoint point);
    // Draws the text, word-wrapped or as one line ended with an ellipsis when too wide.
    virtual void DrawItemText(QPainter& painter, const std::u16string& text, const QRect& rect, bool wrap);
    // The text's height in the rectangle's width (wrapped or one line); the measuring
    // function of every row height.
    virtual int MeasureItemText(const std::u16string& text, QRect& rect, bool wrap);

    void SetItemCount(int count);
    int GetItemCount() const { return itemCount_; }
    void SetSelection(int row, bool drawNow, bool alsoHighlight);
    int GetSelection() const { return selectedRow_; }
    int GetHighlight() const { return highlightedRow_; }
    void ScrollTo(int row);
    int GetTopRow() const { return topRow_; }
    int GetRowCapacity() const { return rowCapacity_; }
    void EnsureVisible(int row);
    void EnsureSelectionVisible();
    int GetItemHeight(int row);
    QRect GetItemRect(int row);
    int GetVisibleRowCount();
    int GetLineHeight();
    bool IsTallRowScrolling() const { return tallRowScrolling_; }
    int GetTallRowOffset() const { return tallRowOffset_; }
    // Carries out a request of the vertical scroll bar.
    void OnVScroll(ScrollRequest request, int trackPosition = 0);
    // Whether the window shows a vertical scroll bar (disabled when there is nothing to scroll).
    void SetHasVerticalScrollBar(bool has);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int ClientWidth() const;
    int ClientHeight() const;
    void EnsureRowTops();
    void RebuildRowTops(const std::vector<int>& heights);
    void ScrollRowTopsByOne(int newTopRow);
    void UpdateScrollBar();
    void InvalidateRow(int row, bool drawNow);
    void ScrollBarAction(int action);

    bool singleLineRows_ = true;
    MFCBigListBoxOwner* owner_;
    int selectedRow_ = -1;
    int highlightedRow_ = -1;
    int topRow_ = 0;
    int rowCapacity_ = 0;
    // The top of each shown row from the top row on, and one past the last; empty until
    // needed. 32-bit, so rows below 32767 pixels are placed right.
    std::vector<int> rowTops_;
    int itemCount_ = 0;
    bool tallRowScrolling_ = false;
    int tallRowOffset_ = 0;
};

class BigListBox_Led : public MFCBigListBox {
    Q_OBJECT

public:
    using MFCBigListBox::MFCBigListBox;

    void DrawItemText(QPainter& painter, const std::u16string& text, const QRect& rect, bool wrap) override;
    // Also sets the rectangle's right and bottom to the text's width and height.
    int MeasureItemText(const std::u16string& text, QRect& rect, bool wrap) override;
};

} // namespace client
