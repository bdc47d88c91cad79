/*
 * Checks a splitter holding two panes, side by side or stacked, and the commands that move the
 * frame's active view between them. Views are joined to a document and handed to the splitter by
 * row and column. Commands enter through the frame's route, and their effect is read back from the
 * frame.
 */
#include "platform/ui/SplitterWindow.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitterWindow, TwoPanesWithIdsSizesAndMinimumsAndTheFocusMovingBetweenThem)
{
    // The far pane is (rows - 1, columns - 1) in both layouts: (0, 1) for 1x2 and (1, 0) for 2x1,
    // so one body serves both.
    for (const auto& [rows, columns] : {std::pair{1, 2}, std::pair{2, 1}}) {
        ui::Document document;
        ui::FrameWindow frame;
        auto* splitter = new ui::SplitterWindow(rows, columns, frame);
        frame.setCentralWidget(splitter);
        auto* first = new ui::View();
        auto* second = new ui::View();
        document.AddView(*first);
        document.AddView(*second);
        splitter->CreateView(0, 0, first, 120, 40);
        splitter->CreateView(rows - 1, columns - 1, second, 200, 60);
        frame.resize(400, 400);
        frame.show();
        EXPECT_EQ(splitter->orientation(), rows == 1 ? Qt::Horizontal : Qt::Vertical);
        EXPECT_EQ(ui::SplitterWindow::IdFromRowCol(rows - 1, columns - 1), rows == 1 ? 59649u : 59664u);
        EXPECT_EQ(splitter->GetPane(0, 0), first);
        EXPECT_EQ(splitter->GetPane(rows - 1, columns - 1), second);
        EXPECT_EQ(splitter->PaneMinimum(rows - 1, columns - 1), 60);
        EXPECT_GE(splitter->PaneSize(0, 0), 40);

        frame.SetActiveView(first, false);
        EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::ID_NEXT_PANE, ui::CommandSource::Accelerator));
        EXPECT_EQ(frame.GetActiveView(), second);
        EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::ID_PREV_PANE, ui::CommandSource::Accelerator));
        EXPECT_EQ(frame.GetActiveView(), first);
        // The views leave the document while they still exist; the frame, declared after the
        // document, is destroyed before it.
        document.RemoveView(*first);
        document.RemoveView(*second);
    }
}

TEST(SplitterWindow, OnePaneLeavesThePaneCommandsDisabled)
{
    ui::FrameWindow frame;
    auto* splitter = new ui::SplitterWindow(1, 2, frame);
    frame.setCentralWidget(splitter);
    // Cell (0, 1) stays empty, so the command finds no other pane to go to and reports false.
    splitter->CreateView(0, 0, new ui::View(), 100);
    EXPECT_FALSE(ui::RunCommand(frame.Route(), ui::ID_NEXT_PANE, ui::CommandSource::Menu));
    EXPECT_EQ(splitter->GetPane(0, 1), nullptr);
}

} // namespace
