/*
 * Drives frame windows with direct calls and hand-made Qt events, then checks their state or the
 * order in which their hooks ran. Small subclasses of the frame and the application override the
 * hooks and append to vectors, which are compared whole, so a missing, extra or misplaced call
 * fails. The menu tests keep a ProgramResources object while they load menu 129. The drop test
 * installs an exception guard that refers to its own locals and takes it out again before they go.
 */
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"

#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTest>

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A frame that records its activations and may refuse the end of the session.
class RecordingFrame : public ui::FrameWindow {
public:
    std::vector<bool> activations;
    // While true, OnQueryEndSession answers false, and the application's QueryEndSession is
    // expected to pass that answer on.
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
    // The cases are one sequence on one frame, so their order matters. Minimising a maximised
    // window keeps the maximised flag, the first SW_RESTORE goes back to maximised, and the second
    // goes on to the normal size. A minimised window still counts as visible in Qt; a hidden one
    // does not.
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

TEST(FrameWindow, TrackingSizesBoundTheWindow)
{
    RecordingFrame frame;
    const QSize workArea = frame.WorkAreaTrackSize();
    const QRect available = frame.screen()->availableGeometry();
    // The size reaches from the origin to the far corner of the available area. With an area at
    // (0, 30) of 1920 x 1050 it is 1920 x 1080.
    EXPECT_EQ(workArea, QSize(available.x() + available.width(), available.y() + available.height()));
    frame.SetTrackingSizes(QSize(300, 120), QSize(500, 400));
    frame.show();
    EXPECT_EQ(frame.MinTrackSize(), QSize(300, 120));
    EXPECT_EQ(frame.MaxTrackSize(), QSize(500, 400));
    // Width and height are bounded separately: 100 x 1000 becomes 300 x 400, the width raised to
    // the minimum and the height cut to the maximum.
    const std::pair<QSize, QSize> cases[] = {
        {QSize(10, 10), QSize(300, 120)},     {QSize(400, 300), QSize(400, 300)},
        {QSize(5000, 5000), QSize(500, 400)}, {QSize(100, 1000), QSize(300, 400)},
    };
    for (const auto& [asked, taken] : cases) {
        frame.resize(asked);
        EXPECT_EQ(frame.size(), taken) << asked.width() << " x " << asked.height();
    }
    // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum size, so this pair removes both
    // bounds.
    frame.SetTrackingSizes(QSize(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    frame.resize(10, 10);
    EXPECT_EQ(frame.size(), QSize(10, 10)) << "the bounds are lifted";
}

TEST(FrameWindow, AWindowPlacedOrRestoredOffTheScreenComesIntoTheWorkArea)
{
    RecordingFrame frame;
    const QRect area = frame.screen()->availableGeometry();
    struct Case {
        QRect placed;
        QPoint kept;
    };
    // QRect::right() is left + width - 1, hence the + 1. In an area of 1000 x 800 at (0, 0), the
    // third window is placed at (949, 779) and moves to (999 + 1 - 200, 799 + 1 - 100) = (800,
    // 700). The last window is wider than the area and cannot fit, so its left edge is the one
    // aligned.
    const Case cases[] = {
        {QRect(area.left() + 20, area.top() + 30, 200, 100), QPoint(area.left() + 20, area.top() + 30)},
        {QRect(area.left() - 10, area.top() + 30, 200, 100), QPoint(area.left(), area.top() + 30)},
        {QRect(area.right() - 50, area.bottom() - 20, 200, 100),
         QPoint(area.right() + 1 - 200, area.bottom() + 1 - 100)},
        {QRect(-5000, -5000, 200, 100), area.topLeft()},
        {QRect(area.left() + 10, area.top() + 10, area.width() + 40, 100), QPoint(area.left(), area.top() + 10)},
    };
    frame.show();
    for (const Case& c : cases) {
        frame.SetPlacement(c.placed);
        EXPECT_EQ(frame.frameGeometry().topLeft(), c.kept) << c.placed.x() << ", " << c.placed.y();
        EXPECT_EQ(frame.frameGeometry().size(), c.placed.size()) << "the size is kept";
    }
    for (int command : {ui::SW_RESTORE, ui::SW_SHOWNORMAL}) {
        // Each pass starts from a place inside the area, because the pass before left the window
        // at the right edge.
        frame.SetPlacement(QRect(area.left() + 20, area.top() + 30, 200, 100));
        frame.ShowWindow(ui::SW_MINIMIZE);
        // Moved while minimised, so that showing the window again is what has to bring it back. It
        // ends flush with the right edge and its top is unchanged.
        frame.move(area.right() + 300, area.top() + 30);
        frame.ShowWindow(command);
        EXPECT_FALSE(frame.isMinimized());
        EXPECT_EQ(frame.frameGeometry().right(), area.right()) << command;
        EXPECT_EQ(frame.frameGeometry().top(), area.top() + 30) << command;
    }
    // A child frame, as a document's frame is inside the multi-document workspace.
    QWidget parent;
    // Declared after its parent so that it is destroyed first. A QWidget deletes the children it
    // still has, which must not happen to an object on the stack.
    ui::FrameWindow child;
    child.setParent(&parent);
    child.move(-50, -50);
    EXPECT_FALSE(child.KeepInWorkArea()) << "a child window stays where its parent has it";
    EXPECT_EQ(child.pos(), QPoint(-50, -50));
}

TEST(FrameWindow, StayingOnTopAndToolWindowKeepTheWindowShown)
{
    RecordingFrame frame;
    frame.show();
    frame.SetStaysOnTop(true);
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when setWindowFlags changes its flags, so visibility is checked again
    // after the change.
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
    // The events are sent straight to the frame, so the result does not depend on the window
    // system activating a window.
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
        // Gives entries such as "popup 0", or "popup 2 system" for a system menu.
        log.push_back("popup " + std::to_string(index) + (systemMenu ? " system" : ""));
    }
};

// Presses these keys in `popup` once it shows and its loop runs.
void PressWhenShown(QMenu& popup, std::vector<Qt::Key> keys)
{
    QObject::connect(&popup, &QMenu::aboutToShow, &popup, [&popup, keys] {
        // aboutToShow is emitted before the popup is on screen. The queued call waits for the
        // popup's event loop, where the keys can act on it. The keys are copied into the lambda,
        // while the popup is held by reference and must still exist then.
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
    // With Down and Return, "command" comes after "exit tracked", so the command runs outside the
    // menu loop. Escape returns an empty optional and runs nothing.
    const Case cases[] = {
        {{Qt::Key_Down, Qt::Key_Return}, 57650u, {"enter tracked", "popup 0", "exit tracked", "command"}},
        {{Qt::Key_Escape}, std::nullopt, {"enter tracked", "popup 0", "exit tracked"}},
    };
    for (const Case& c : cases) {
        MenuLoopFrame frame;
        frame.show();
        // The callback refers to the frame, which is declared first and therefore outlives the
        // popup.
        const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(ui::LoadResource(ui::ResourceSet::Menu, 129), 1, [&frame]() -> ui::CommandTarget& { return frame.Route(); });
        ASSERT_NE(popup, nullptr);
        PressWhenShown(*popup, c.keys);
        EXPECT_EQ(frame.TrackPopupMenu(*popup, QPoint(10, 10)), c.chosen);
        // No events are processed after TrackPopupMenu returns, so the command must already have
        // run by then.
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
    // Delivers the calls queued for the frame. The first popup is hidden by now but the second is
    // showing, so no "exit" may be logged.
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"enter", "popup 0", "popup 1"}))
        << "moving to the next popup stays in the loop";
    second->hide();
    // The same delivery with no popup left showing now ends the loop.
    QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"enter", "popup 0", "popup 1", "exit"}));
}

// An application that records the files it is asked to open; those named "broken" throw.
class OpeningApplication : public ui::Application {
public:
    bool OpenDocumentFile(const std::filesystem::path& path) override
    {
        // Recorded before the throw, so a file that fails still appears in the list.
        opened.push_back(path);
        // stem() drops the folder and the extension: "/tmp/broken.tad" gives "broken".
        if (path.stem() == "broken")
            throw std::runtime_error("cannot be read");
        return true;
    }
    std::vector<std::filesystem::path> opened;
};

QMimeData* UrlData(const QList<QUrl>& urls)
{
    // Has no parent object, so the caller owns it and must delete it.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST(FrameWindow, DraggedLocalFilesAreTakenAndOtherContentIsNot)
{
    ui::FrameWindow frame;
    frame.setAcceptDrops(true);
    const struct {
        const char* name;
        QMimeData* data;
        bool taken;
    } cases[] = {
        {"one local file", UrlData({QUrl::fromLocalFile("/tmp/one.tad")}), true},
        {"a web address and a local file", UrlData({QUrl("https://example.com/a.tad"), QUrl::fromLocalFile("/tmp/b")}),
         true},
        {"web addresses only", UrlData({QUrl("https://example.com/a.tad")}), false},
        {"no addresses", UrlData({}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only be the result of its delivery.
        enter.setAccepted(false);
        QApplication::sendEvent(&frame, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        move.setAccepted(false);
        QApplication::sendEvent(&frame, &move);
        EXPECT_EQ(move.isAccepted(), c.taken);
        // Ends this drag before its data is deleted and the next case begins.
        QDragLeaveEvent leave;
        QApplication::sendEvent(&frame, &leave);
        delete c.data;
    }
    QMimeData text;
    text.setText(QStringLiteral("/tmp/one.tad"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&frame, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "plain text is no file";
}

// Drags the data onto the frame and drops it there, as the window system delivers it: the
// drop goes to the widget that took the drag. Whether the drop was taken.
bool DragAndDrop(QWidget& frame, QMimeData& data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&frame, &enter);
    // A refused drag never gets a drop, so data with web addresses alone ends here.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&frame, &drop);
    return drop.isAccepted();
}

TEST(FrameWindow, EachDroppedFileIsOpenedInTurnAndOneThatThrowsIsReportedWithoutStoppingTheOthers)
{
    OpeningApplication app;
    int reported = 0;
    // Counts the exceptions handed to the guard. The lambda refers to a local variable, so the
    // guard must be removed before this test returns.
    ui::SetExceptionGuard([&reported](std::exception_ptr) { ++reported; });
    ui::FrameWindow frame;
    frame.setAcceptDrops(true);
    app.SetMainWindow(&frame);
    // Holds non-ASCII letters and blanks. It goes to QString through UTF-16, so no narrow encoding
    // can alter it on the way.
    const std::filesystem::path unicode = u8"/tmp/名前 と blank.tad";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/first.tad"), QUrl("https://example.com/web.tad"),
                  QUrl::fromLocalFile("/tmp/broken.tad"), QUrl::fromLocalFile(QString::fromStdU16String(unicode.u16string()))});
    // The drop counts as taken although one of its files throws.
    EXPECT_TRUE(DragAndDrop(frame, data));
    QMimeData web;
    web.setUrls({QUrl("https://example.com/web.tad")});
    EXPECT_FALSE(DragAndDrop(frame, web));
    ui::SetExceptionGuard({});
    // The frame is destroyed before the application, so the application's pointer to it is cleared
    // first.
    app.SetMainWindow(nullptr);
    // The last file follows the throwing one, so its presence shows that opening went on, in the
    // order of the drop.
    EXPECT_EQ(app.opened, (std::vector<std::filesystem::path>{"/tmp/first.tad", "/tmp/broken.tad", unicode}))
        << "the web address is left out";
    EXPECT_EQ(reported, 1) << "the throwing file is reported once";
}

} // namespace
