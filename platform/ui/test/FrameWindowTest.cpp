#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"

#include <QMenu>
#include <QMenuBar>

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame that records its activations and may refuse the end of the session.
class RecordingFrame : public ui::FrameWindow {
public:
    std::vector<bool> activations;
    bool refuseEnd = false;

    void OnActivate(bool active) override { activations.push_back(active); }
    bool OnQueryEndSession() override { return !refuseEnd; }
};

TEST(FrameWindow, ShowStatesAsTheProgramsAskForThem)
{
    RecordingFrame frame;
    struct Case {
        int command;
        bool minimized;
        bool maximized;
        bool visible;
    };
    const Case cases[] = {
        {ui::SW_SHOWMAXIMIZED, false, true, true}, {ui::SW_MINIMIZE, true, true, true},
        {ui::SW_RESTORE, false, true, true},       {ui::SW_RESTORE, false, false, true},
        {ui::SW_HIDE, false, false, false},        {ui::SW_SHOWMINIMIZED, true, false, true},
        {ui::SW_SHOWNORMAL, false, false, true},
    };
    int step = 0;
    for (const Case& c : cases) {
        frame.ShowWindow(c.command);
        ++step;
        EXPECT_EQ(frame.isMinimized(), c.minimized) << "step " << step;
        EXPECT_EQ(frame.isMaximized(), c.maximized) << "step " << step << ": a restored window comes back maximised";
        EXPECT_EQ(frame.isVisible(), c.visible) << "step " << step;
    }
    frame.ShowWindow(ui::SW_MINIMIZE);
    frame.BringToForeground();
    EXPECT_FALSE(frame.isMinimized()) << "coming forward restores a minimised window";
    EXPECT_TRUE(frame.isVisible());
}

TEST(FrameWindow, StayingOnTopAndToolWindowKeepTheWindowShown)
{
    RecordingFrame frame;
    frame.show();
    frame.SetStaysOnTop(true);
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame.isVisible());
    frame.SetStaysOnTop(false);
    EXPECT_FALSE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    frame.SetToolWindow(true);
    EXPECT_EQ(frame.windowType(), Qt::Tool);
    EXPECT_TRUE(frame.isVisible());
}

TEST(FrameWindow, ActivationAndTheEndOfTheSessionReachTheirHooks)
{
    ui::Application app;
    EXPECT_TRUE(app.QueryEndSession()) << "no main window, nothing to refuse";
    RecordingFrame frame;
    app.SetMainWindow(&frame);
    QEvent activate(QEvent::WindowActivate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&frame, &activate);
    QApplication::sendEvent(&frame, &deactivate);
    EXPECT_EQ(frame.activations, (std::vector<bool>{true, false}));
    EXPECT_TRUE(app.QueryEndSession());
    frame.refuseEnd = true;
    EXPECT_FALSE(app.QueryEndSession());
}

// A frame that records when the user enters and leaves its menus.
class MenuLoopFrame : public ui::FrameWindow {
public:
    std::vector<std::string> log;
    void OnEnterMenuLoop(bool) override { log.push_back("enter"); }
    void OnExitMenuLoop(bool) override { log.push_back("exit"); }
};

TEST(FrameWindow, TheMenuLoopIsEnteredOnceAndLeftWhenNoPopupShows)
{
    ProgramResources resources;
    MenuLoopFrame frame;
    frame.ShowMenu(ui::LoadResource(ui::ResourceSet::Menu, 129));
    frame.show();
    const QList<QAction*> tops = frame.menuBar()->actions();
    ASSERT_GE(tops.size(), 2);
    QMenu* first = tops[0]->menu();
    QMenu* second = tops[1]->menu();
    first->popup(QPoint(0, 0));
    first->hide();
    second->popup(QPoint(0, 0));
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_EQ(frame.log, std::vector<std::string>{"enter"}) << "moving to the next popup stays in the loop";
    second->hide();
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"enter", "exit"}));
}

} // namespace
