// Static splitters of two panes, side by side or one above the other. Each pane has its
// pane id (59648 + 16 × row + column), an ideal size and a minimum; the frame's next and
// previous pane commands (57680, 57681) move the focus, and with it the frame's active
// view, from pane to pane.
#pragma once

#include <QSplitter>

#include <array>

namespace ui {

class FrameWindow;

inline constexpr unsigned AFX_IDW_PANE_FIRST = 59648;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;

class SplitterWindow : public QSplitter {
    Q_OBJECT

public:
    // One row of two columns, or two rows of one column, in `frame`, which takes the pane commands.
    SplitterWindow(int rows, int columns, FrameWindow& frame);

    // Puts `pane` (which the splitter takes) at its place with its ideal size and minimum.
    void CreateView(int row, int column, QWidget* pane, int idealSize, int minimumSize = 0);
    QWidget* GetPane(int row, int column) const;
    static unsigned IdFromRowCol(int row, int column) { return AFX_IDW_PANE_FIRST + 16 * static_cast<unsigned>(row) + static_cast<unsigned>(column); }
    // The pane's size now and its minimum.
    int PaneSize(int row, int column) const;
    int PaneMinimum(int row, int column) const;
    // Gives the focus to the next (or previous) pane, making its view the frame's active one.
    void ActivateNext(bool previous);

private:
    int Index(int row, int column) const { return row + column; }

    FrameWindow& frame_;
    std::array<QWidget*, 2> panes_{};
};

} // namespace ui
