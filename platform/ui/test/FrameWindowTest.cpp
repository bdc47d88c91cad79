#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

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

} // namespace
