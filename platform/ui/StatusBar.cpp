/*
 * Lays out a row of labels from a list of ids and keeps their texts current. SetIndicators builds
 * panes_, whose order follows the ids and gives the index the other methods take. The first
 * separator pane doubles as the message line, used by SetMessage and Message. UpdatePanes sends
 * the remaining panes along a command route, where handlers change them through PaneCmdUI.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/Resources.h"

#include <QLabel>

namespace ui {

namespace {

// An update handler's view of a pane: its text, and disabled panes show none.
class PaneCmdUI : public CmdUI {
public:
    PaneCmdUI(StatusBar& bar, int index) : CmdUI(bar.PaneId(index)), bar_(bar), index_(index) {}

    void Enable(bool on) override
    {
        CmdUI::Enable(on);
        if (!on) {
            // Only the text goes; the label keeps its minimum width, so the neighbouring panes do
            // not move.
            bar_.SetPaneText(index_, QString());
        }
    }
    void SetText(const QString& text) override
    {
        CmdUI::SetText(text);
        bar_.SetPaneText(index_, text);
    }

private:
    StatusBar& bar_;
    int index_;
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusBar::SetIndicators(const std::vector<unsigned>& ids)
{
    for (const Pane& pane : panes_) {
        // panes_ holds plain pointers to the labels, so they are deleted here and the list is
        // cleared before new ones are made.
        removeWidget(pane.label);
        delete pane.label;
    }
    panes_.clear();
    for (unsigned id : ids) {
        auto* label = new QLabel(this);
        // Separators stretch on the left and indicators sit on the permanent right side, so the
        // order on screen can differ from the index order.
        if (id == ID_SEPARATOR) {
            addWidget(label, 1);
        } else {
            label->setText(LoadStringOrEmpty(id));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            // Reserves the width of the initial text, which holds the pane's place when its text
            // is cleared later.
            label->setMinimumWidth(label->sizeHint().width());
            addPermanentWidget(label);
        }
        panes_.push_back({id, label});
    }
    SetMessage({});
}

int StatusBar::CommandToIndex(unsigned id) const
{
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        if (panes_[index].id == id) {
            return static_cast<int>(index);
        }
    }
    // Callers must catch -1 before using it as an index, as SetMessage and Message do.
    return -1;
}

QString StatusBar::GetPaneText(int index) const
{
    return panes_.at(static_cast<std::size_t>(index)).label->text();
}

void StatusBar::SetPaneText(int index, const QString& text)
{
    panes_.at(static_cast<std::size_t>(index)).label->setText(text);
}

void StatusBar::SetPaneWidth(int index, int width)
{
    panes_.at(static_cast<std::size_t>(index)).label->setMinimumWidth(width);
}

int StatusBar::GetPaneWidth(int index) const
{
    return panes_.at(static_cast<std::size_t>(index)).label->minimumWidth();
}

QRect StatusBar::GetItemRect(int index) const
{
    return panes_.at(static_cast<std::size_t>(index)).label->geometry();
}

void StatusBar::FitPaneToText(int index)
{
    QLabel* label = panes_.at(static_cast<std::size_t>(index)).label;
    const int needed = label->sizeHint().width();
    // Only ever widens the pane, so it does not jump back and forth as texts change length.
    if (needed > label->minimumWidth()) {
        label->setMinimumWidth(needed);
    }
}

void StatusBar::SetTipText(int index, const QString& tip)
{
    panes_.at(static_cast<std::size_t>(index)).label->setToolTip(tip);
}

void StatusBar::SetMessage(const QString& text)
{
    const int index = CommandToIndex(ID_SEPARATOR);
    if (index >= 0) {
        // An empty text brings back the idle message, so Message returns that text and not an
        // empty one afterwards.
        SetPaneText(index, text.isEmpty() ? LoadStringOrEmpty(kIdsIdleMessage) : text);
    }
}

QString StatusBar::Message() const
{
    const int index = CommandToIndex(ID_SEPARATOR);
    return index >= 0 ? GetPaneText(index) : QString();
}

void StatusBar::UpdatePanes(CommandTarget& route)
{
    for (int index = 0; index < PaneCount(); ++index) {
        // Separators are left out so that no update handler overwrites the message.
        if (PaneId(index) != ID_SEPARATOR) {
            PaneCmdUI item(*this, index);
            item.DoUpdate(route, false);
        }
    }
}

} // namespace ui
