#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

// A frame that records when the user enters and leaves its menus, the popups it is told
// of and the command 57650 it runs.
class MenuLoopFrame : public ui::FrameWindow {
public:
    std::vector<std::string> log;
    MenuLoopFrame()
    {
        OnCommand(57650, [this] { log.push_back("command"); });
    }
    void OnEnterMenuLoop(bool trackPopup) override { log.push_back(trackPopup ? "enter tracked" : "enter"); }
    void OnExitMenuLoop(bool trackPopup) override { log.push_back(trackPopup ? "exit tracked" : "exit"); }
    void OnInitMenuPopup(QMenu&, int index, bool systemMenu) override
    {
        log.push_back("popup " + std::to_string(index) + (systemMenu ? " system" : ""));
    }
};

// Presses these keys in `popup` once it shows and its loop runs.
void PressWhenShown(QMenu& popup, std::vector<Qt::Key> keys)
{
    QObject::connect(&popup, &QMenu::aboutToShow, &popup, [&popup, keys] {
        QMetaObject::invokeMethod(&popup, [&popup, keys] {
            for (Qt::Key key : keys) {
                QTest::keyClick(&popup, key);
            }
        }, Qt::QueuedConnection);
    });
}

TEST(FrameWindow, ATrackedPopupIsAMenuLoopOfItsOwnWhoseCommandRunsAfterItCloses)
{
    ProgramResources resources;
    struct Case {
        std::vector<Qt::Key> keys;
        std::optional<unsigned> chosen;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {{Qt::Key_Down, Qt::Key_Return}, 57650u, {"enter tracked", "popup 0", "exit tracked", "command"}},
        {{Qt::Key_Escape}, std::nullopt, {"enter tracked", "popup 0", "exit tracked"}},
    };
    for (const Case& c : cases) {
        MenuLoopFrame frame;
        frame.show();
        const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(ui::LoadResource(ui::ResourceSet::Menu, 129), 1, [&frame]() -> ui::CommandTarget& { return frame.Route(); });
        ASSERT_NE(popup, nullptr);
        PressWhenShown(*popup, c.keys);
        EXPECT_EQ(frame.TrackPopupMenu(*popup, QPoint(10, 10)), c.chosen);
        EXPECT_EQ(frame.log, c.log);
    }
}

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
    EXPECT_EQ(frame.log, (std::vector<std::string>{"enter", "popup 0", "popup 1"}))
        << "moving to the next popup stays in the loop";
    second->hide();
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"enter", "popup 0", "popup 1", "exit"}));
}

} // namespace
