// The status bar: the message pane first (the idle text, or the prompt of the menu item or
// button the pointer is on), then panes by indicator id whose texts come from the ids'
// strings and from update handlers run on idle; pane widths (a pane may widen to its
// text) and a tooltip per pane.
#pragma once

#include "platform/ui/CommandTarget.h"

#include <QStatusBar>

#include <vector>

class QLabel;

namespace ui {

inline constexpr unsigned ID_SEPARATOR = 0;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The panes: ID_SEPARATOR is the message pane, any other id a pane showing that id's string.
    void SetIndicators(const std::vector<unsigned>& ids);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    unsigned PaneId(int index) const { return panes_.at(static_cast<std::size_t>(index)).id; }
    int CommandToIndex(unsigned id) const;

    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);
    void SetPaneWidth(int index, int width);
    int GetPaneWidth(int index) const;
    // The pane's rectangle in the bar's coordinates.
    QRect GetItemRect(int index) const;
    // Widens the pane to its text when the text no longer fits.
    void FitPaneToText(int index);
    void SetTipText(int index, const QString& tip);

    // The message pane's text: a prompt, or the idle text when empty.
    void SetMessage(const QString& text);
    QString Message() const;

    // Runs the update handlers of the panes along the route.
    void UpdatePanes(CommandTarget& route);

private:
    struct Pane {
        unsigned id;
        QLabel* label;
    };
    std::vector<Pane> panes_;
};

} // namespace ui
