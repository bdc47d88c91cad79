/*
 * Shows two panes in a splitter and lets the frame's pane commands switch between them. The
 * constructor fixes the direction and registers the commands, CreateView then fills panes_, and
 * the other methods find a pane by row plus column. That sum is 0 for the first pane and 1 for the
 * second in either direction.
 */
#include "platform/ui/SplitterWindow.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"

namespace ui {

SplitterWindow::SplitterWindow(int rows, int columns, FrameWindow& frame)
    : QSplitter(rows > columns ? Qt::Vertical : Qt::Horizontal, &frame), frame_(frame)
{
    setChildrenCollapsible(false);
    frame.OnCommand(ID_NEXT_PANE, [this] { ActivateNext(false); });
    frame.OnCommand(ID_PREV_PANE, [this] { ActivateNext(true); });
    for (unsigned id : {ID_NEXT_PANE, ID_PREV_PANE}) {
        // Checked at each update, because the panes are created only after this constructor.
        frame.OnUpdateCommand(id, [this](CmdUI& item) { item.Enable(panes_[0] != nullptr && panes_[1] != nullptr); });
    }
}

void SplitterWindow::CreateView(int row, int column, QWidget* pane, int idealSize, int minimumSize)
{
    const int index = Index(row, column);
    // The id tells the directions apart where the index does not: row 0, column 1 gives
    // "pane59649", row 1, column 0 gives "pane59664".
    pane->setObjectName(QStringLiteral("pane%1").arg(IdFromRowCol(row, column)));
    if (orientation() == Qt::Horizontal) {
        pane->setMinimumWidth(minimumSize);
    } else {
        pane->setMinimumHeight(minimumSize);
    }
    insertWidget(index, pane);
    panes_[static_cast<std::size_t>(index)] = pane;
    QList<int> sizes = this->sizes();
    // Create the first pane before the second: a second pane added alone has index 1 in a list of
    // one size, and its ideal size is not applied.
    if (index < sizes.size()) {
        sizes[index] = idealSize;
        setSizes(sizes);
    }
}

QWidget* SplitterWindow::GetPane(int row, int column) const
{
    const int index = Index(row, column);
    return index >= 0 && index < 2 ? panes_[static_cast<std::size_t>(index)] : nullptr;
}

int SplitterWindow::PaneSize(int row, int column) const
{
    // value() gives 0 for a pane that is not there yet.
    return sizes().value(Index(row, column));
}

int SplitterWindow::PaneMinimum(int row, int column) const
{
    const QWidget* pane = GetPane(row, column);
    if (pane == nullptr) {
        return 0;
    }
    return orientation() == Qt::Horizontal ? pane->minimumWidth() : pane->minimumHeight();
}

// With two panes the next pane and the previous one are both the other one.
void SplitterWindow::ActivateNext(bool)
{
    const QWidget* active = frame_.GetActiveView() != nullptr ? &frame_.GetActiveView()->Widget() : nullptr;
    // A view nested inside the first pane counts as being on it. With no active view this is
    // false, so the first pane gets the focus.
    const bool onFirst = panes_[0] != nullptr && (active == panes_[0] || panes_[0]->isAncestorOf(active));
    QWidget* target = panes_[onFirst ? 1 : 0];
    if (target == nullptr) {
        return;
    }
    target->setFocus();
    // A pane that is not a View takes the focus but leaves the frame's active view unchanged.
    if (auto* view = qobject_cast<View*>(target)) {
        frame_.SetActiveView(view);
    }
}

} // namespace ui
