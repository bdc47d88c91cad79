// The interactor's scrolling: the text position at the window's top, scrolling by rows and to
// the caret, and the vertical scroll bar, whose range and value are text positions.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/TextStore.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace textkit {

std::size_t WordWrappedTextInteractor::GetTopRowPosition() const
{
    auto* self = const_cast<WordWrappedTextInteractor*>(this);
    return store_ != nullptr ? self->RowStart(self->RowOfPosition(topPosition_)) : 0;
}

void WordWrappedTextInteractor::SetTopRowPosition(std::size_t position)
{
    topPosition_ = std::min(position, TextLength());
    UpdateScrollBar();
    Refresh();
}

void WordWrappedTextInteractor::ScrollByRows(int rows)
{
    if (store_ == nullptr) {
        return;
    }
    RowPlace place = RowOfPosition(topPosition_);
    const auto count = static_cast<std::size_t>(std::llabs(rows));
    if (rows > 0) {
        NextRows(place, count);
    } else {
        PreviousRows(place, count);
    }
    SetTopRowPosition(RowStart(place));
}

void WordWrappedTextInteractor::ScrollToSelection()
{
    if (store_ == nullptr) {
        return;
    }
    const std::size_t caretRow = RowStart(RowOfPosition(caret_));
    const std::size_t top = GetTopRowPosition();
    if (caretRow < top) {
        SetTopRowPosition(caretRow);
        return;
    }
    // A view with a store always shows at least its top row.
    const std::size_t shown = GetRowsInWindow();
    RowPlace last = RowOfPosition(top);
    NextRows(last, shown - 1);
    if (caretRow > RowStart(last)) {
        SetTopRowPosition(caretRow);
        ScrollByRows(1 - static_cast<int>(shown));
    }
}

void WordWrappedTextInteractor::FollowVerticalScrollBar()
{
    if (store_ == nullptr) {
        return;
    }
    topPosition_ = RowStart(RowOfPosition(static_cast<std::size_t>(std::max(ReadVerticalScrollBar(), 0))));
    Refresh();
}

// The user moved the scroll bar (the view's own writes of it are not followed).
void WordWrappedTextInteractor::scrollContentsBy(int, int)
{
    if (!settingScrollBar_) {
        FollowVerticalScrollBar();
    }
}

void WordWrappedTextInteractor::UpdateScrollBar()
{
    const auto clamp = [](std::size_t position) { return static_cast<int>(std::min<std::size_t>(position, INT_MAX)); };
    WriteVerticalScrollBar(clamp(TextLength()), clamp(topPosition_));
}

void WordWrappedTextInteractor::WriteVerticalScrollBar(int maximum, int value)
{
    settingScrollBar_ = true;
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setValue(value);
    settingScrollBar_ = false;
}

int WordWrappedTextInteractor::ReadVerticalScrollBar() const
{
    return verticalScrollBar()->value();
}

bool WordWrappedTextInteractor::HasVerticalScrollBar() const
{
    return scrollBarMode_ != ScrollBarMode::Never;
}

void WordWrappedTextInteractor::SetScrollBarMode(ScrollBarMode mode)
{
    scrollBarMode_ = mode;
    const Qt::ScrollBarPolicy policies[] = {Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff};
    setVerticalScrollBarPolicy(policies[static_cast<int>(mode)]);
}

} // namespace textkit
