/*
 * Builds a main frame with a toolbar and a status bar and checks their contents, saved state, idle
 * updates, prompts, accelerator keys and context menus. Commands and updates go through the
 * frame's route: handlers registered on the frame decide what a button or pane shows and what a
 * key or menu choice runs. Most checks call OnIdle, send an event or run a command directly, so no
 * main loop is needed. The popup test is the exception, as its choice must be queued before the
 * menu opens. The fixture shows the frame first, because a bar inside a hidden frame does not
 * count as visible.
 */
#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolBarState.h"

#include "platform/ui/test/PrivateRuntime.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A main frame with the sample toolbar and a status bar of the message pane and two panes.
class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new ui::FrameWindow();
        app.SetMainWindow(frame);
        toolbar = new ui::ToolBar(frame);
        // The id ties the bar to its view command; GetControlBar finds it by the same number.
        ui::FrameWindow::SetBarId(*toolbar, ui::ID_VIEW_TOOLBAR);
        ASSERT_TRUE(toolbar->LoadToolBar(128, [this]() -> ui::CommandTarget& { return frame->Route(); }));
        frame->addToolBar(toolbar);
        status = new ui::StatusBar(frame);
        ui::FrameWindow::SetBarId(*status, ui::ID_VIEW_STATUS_BAR);
        frame->setStatusBar(status);
        // Panes count from 0: the message pane is 0, 59137 is pane 1 and 59138 is pane 2, the
        // indexes the tests use.
        status->SetIndicators({ui::ID_SEPARATOR, 59137, 59138});
        frame->show();
    }
    void TearDown() override
    {
        // Takes the toolbar and status bar along as its children. This happens while `app` still
        // exists, since the fixture's members are destroyed only after TearDown.
        delete frame;
    }

    // Members are built in this order and destroyed in reverse, so the resources and the runtime
    // are in place before `app` and outlast it.
    ProgramResources resources;
    PrivateRuntime runtime;
    ui::Application app;
    ui::FrameWindow* frame = nullptr;
    ui::ToolBar* toolbar = nullptr;
    ui::StatusBar* status = nullptr;
};

// The expected order of the sample toolbar. The 0 is an entry of its own and keeps its place when
// the set is read, saved or restored.
const std::vector<unsigned> kSampleButtons{57600, 57601, 0, 57603, 57607};

TEST_F(BarsTest, AToolbarHasTheResourcesButtonsWithTheirCommandTexts)
{
    EXPECT_EQ(toolbar->ButtonCommands(), kSampleButtons);
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 15));
    QAction* create = toolbar->CommandButton(57600);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(create->statusTip(), QStringLiteral("Create a new document"));
    // No toolbar has the number 999, so loading reports false instead of giving an empty bar.
    EXPECT_FALSE(ui::ToolBar().LoadToolBar(999, [this]() -> ui::CommandTarget& { return app; }));
}

TEST_F(BarsTest, ButtonStylesTextsAndSizes)
{
    QMenu menu;
    toolbar->SetButtonDropDown(57600, ui::ToolBar::DropDown::Arrow, &menu);
    toolbar->SetButtonDropDown(57601, ui::ToolBar::DropDown::WholeButton, &menu);
    // The popup mode belongs to the QToolButton that the toolbar makes for an action, so the test
    // looks at the widget and not at the action.
    auto* arrow = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->CommandButton(57600)));
    auto* whole = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->CommandButton(57601)));
    ASSERT_TRUE(arrow && whole);
    EXPECT_EQ(arrow->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(whole->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(arrow->menu(), &menu);
    toolbar->SetShowText(true);
    toolbar->SetButtonText(57603, QStringLiteral("保存"));
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(toolbar->CommandButton(57603)->text(), QStringLiteral("保存"));
    // The button size comes first and the image size second.
    toolbar->SetSizes(QSize(40, 38), QSize(24, 24));
    EXPECT_EQ(toolbar->iconSize(), QSize(24, 24));
    EXPECT_EQ(toolbar->widgetForAction(toolbar->CommandButton(57603))->size(), QSize(40, 38));
}

TEST_F(BarsTest, TheButtonSetRoundTripsAndADamagedOneIsRefused)
{
    ASSERT_TRUE(toolbar->SetButtonCommands({57603, 0, 57600}));
    const QByteArray saved = toolbar->SaveState();
    // Loaded from the same resource, the second toolbar starts with the full sample set, so the
    // three entries it ends with can only come from the saved bytes.
    ui::ToolBar other;
    ASSERT_TRUE(other.LoadToolBar(128, [this]() -> ui::CommandTarget& { return app; }));
    EXPECT_TRUE(other.RestoreState(saved));
    EXPECT_EQ(other.ButtonCommands(), (std::vector<unsigned>{57603, 0, 57600}));

    // Valid bytes for two entries, from which most damaged cases are made. In one, the byte at
    // offset 4 claims 5 entries while only two follow; in the last, the layout is right but 12345
    // is no button of this toolbar.
    const QByteArray good = ui::WriteButtonState({57600, 0});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case damaged[] = {
        {"empty", QByteArray()},
        {"short", good.left(6)},
        {"wrong mark", QByteArray(good).replace(0, 1, "X")},
        {"count too high", QByteArray(good).replace(4, 1, "\x05")},
        {"odd length", good + "a"},
        {"unknown command", ui::WriteButtonState({57600, 12345})},
    };
    for (const Case& c : damaged) {
        // A refusal has to be complete: with {57600, 12345} the first command is valid, yet the
        // buttons restored above must stay as they were.
        EXPECT_FALSE(other.RestoreState(c.bytes)) << c.what;
        EXPECT_EQ(other.ButtonCommands(), (std::vector<unsigned>{57603, 0, 57600})) << c.what << ": buttons kept";
    }
}

TEST_F(BarsTest, TheBarStateRoundTripsThroughTheProfile)
{
    app.SetAppName(QStringLiteral("Sample"));
    app.SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
    ASSERT_TRUE(toolbar->SetButtonCommands({57607, 57600}));
    frame->addToolBar(Qt::RightToolBarArea, toolbar);
    // Buttons and dock layout are saved under the same section name, so neither save may overwrite
    // the other's values.
    ASSERT_TRUE(toolbar->SaveState(app.GetProfile(), QStringLiteral("ToolBarState")));
    ASSERT_TRUE(frame->SaveBarState(app.GetProfile(), QStringLiteral("ToolBarState")));
    // Changes both the button set and the dock area, so that each restore below has something to
    // undo.
    ASSERT_TRUE(toolbar->SetButtonCommands(kSampleButtons));
    frame->addToolBar(Qt::BottomToolBarArea, toolbar);
    EXPECT_TRUE(toolbar->RestoreState(app.GetProfile(), QStringLiteral("ToolBarState")));
    EXPECT_EQ(toolbar->ButtonCommands(), (std::vector<unsigned>{57607, 57600}));
    EXPECT_TRUE(frame->LoadBarState(app.GetProfile(), QStringLiteral("ToolBarState")));
    EXPECT_EQ(frame->toolBarArea(toolbar), Qt::RightToolBarArea) << "the bar is docked where it was";

    // Replaces the saved dock layout with three bytes that are none. The load must fail without
    // touching the layout on screen, and a missing section must fail as well.
    app.GetProfile().WriteProfileBinary(QStringLiteral("ToolBarState"), QStringLiteral("DockState"), {1, 2, 3});
    EXPECT_FALSE(frame->LoadBarState(app.GetProfile(), QStringLiteral("ToolBarState")));
    EXPECT_TRUE(toolbar->isVisible()) << "the layout stays";
    EXPECT_EQ(frame->toolBarArea(toolbar), Qt::RightToolBarArea);
    EXPECT_FALSE(frame->LoadBarState(app.GetProfile(), QStringLiteral("NoSuchSection")));
}

// Shows the rules for an item's state: no handler disables it, a command handler alone enables it
// (57603), and an update handler decides by itself, even without a command handler (57607).
// Calling OnIdle directly runs the update once.
TEST_F(BarsTest, IdleUpdatesButtonsAndPanesFromTheirHandlers)
{
    frame->OnCommand(57603, [] {});
    frame->OnUpdateCommand(57607, [](ui::CmdUI& item) { item.Enable(true); });
    frame->OnUpdateCommand(59137, [](ui::CmdUI& item) { item.SetText(QStringLiteral("CAPS")); });
    frame->OnUpdateCommand(59138, [](ui::CmdUI& item) { item.Enable(false); });
    app.OnIdle(0);
    EXPECT_FALSE(toolbar->CommandButton(57600)->isEnabled()) << "nobody handles it";
    EXPECT_TRUE(toolbar->CommandButton(57603)->isEnabled());
    EXPECT_TRUE(toolbar->CommandButton(57607)->isEnabled());
    EXPECT_EQ(status->GetPaneText(1), QStringLiteral("CAPS"));
    EXPECT_EQ(status->GetPaneText(2), QString()) << "a disabled pane shows nothing";
    status->FitPaneToText(1);
    // The pane may add margins, so the width of the text is only a lower limit.
    EXPECT_GE(status->GetPaneWidth(1), status->fontMetrics().horizontalAdvance(QStringLiteral("CAPS")));
}

TEST_F(BarsTest, TheMessagePaneShowsPromptsAndOtherwiseTheIdleText)
{
    EXPECT_EQ(status->Message(), QStringLiteral("Program's own idle text")) << "the program's string before the layer's";
    // Qt sends such an event when the user points at an item; sending it by hand needs no open
    // menu.
    QStatusTipEvent tip(frame->GetMessageString(57603));
    QApplication::sendEvent(frame, &tip);
    EXPECT_EQ(status->Message(), QStringLiteral("Save the active document"));
    // An empty tip means that no item is pointed at any more.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(frame, &none);
    EXPECT_EQ(status->Message(), QStringLiteral("Program's own idle text"));
}

// Each round runs the command twice, hiding the bar and showing it again, so it ends as it began.
// A fresh CmdUI for each query keeps an earlier check state from being mistaken for a new answer.
TEST_F(BarsTest, TheViewCommandsShowAndHideTheBarsWithCheckMarks)
{
    for (unsigned id : {ui::ID_VIEW_TOOLBAR, ui::ID_VIEW_STATUS_BAR}) {
        ui::CmdUI before(id);
        before.DoUpdate(frame->Route(), true);
        EXPECT_EQ(before.CheckState(), ui::CmdUI::Checked);
        EXPECT_TRUE(ui::RunCommand(frame->Route(), id, ui::CommandSource::Menu));
        EXPECT_FALSE(frame->GetControlBar(id)->isVisible());
        ui::CmdUI after(id);
        after.DoUpdate(frame->Route(), true);
        EXPECT_EQ(after.CheckState(), ui::CmdUI::Unchecked);
        ui::RunCommand(frame->Route(), id, ui::CommandSource::Menu);
        EXPECT_TRUE(frame->GetControlBar(id)->isVisible());
    }
}

TEST_F(BarsTest, AcceleratorKeysRunTheirCommandsUnlessDisabled)
{
    ASSERT_TRUE(frame->LoadAccelTable(128));
    // The failed load must leave the first table in force, since the keys below depend on it.
    EXPECT_FALSE(frame->LoadAccelTable(999));
    std::vector<unsigned> ran;
    for (unsigned id : {57603u, 57607u, 57600u}) {
        frame->OnCommand(id, [&ran, id] { ran.push_back(id); });
    }
    frame->OnUpdateCommand(57600, [](ui::CmdUI& item) { item.Enable(false); });
    // Qt matches window shortcuts only in the active window, so the frame is activated before any
    // key is sent.
    QApplication::setActiveWindow(frame);
    // Ctrl+S runs 57603 and the keypad's plus runs 57607. The plain plus matches nothing, and
    // Ctrl+N leads to 57600, which its update handler disables.
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(frame, Qt::Key_Plus);
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<unsigned>{57603, 57607})) << "the keypad key only, and the disabled command dropped";
}


// Right-clicks `widget` at a point of its own, as the window system reports it.
void RightClick(QWidget& widget, const QPoint& at)
{
    // Qt offers a context menu event that a widget ignores to its parent, so a click on a button
    // can reach the toolbar.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

// Once the popup that is about to open runs its loop: notes its first item's text and
// chooses that item.
void ChooseFirstItemOfTheNextPopup(QString& text)
{
    // Call this before opening the popup: the popup's own loop blocks the caller, so the choice is
    // queued and runs inside that loop. `text` is written only then and must still exist. It stays
    // unchanged if no popup is open; an open one must have at least one item.
    QMetaObject::invokeMethod(qApp, [&text] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            text = popup->actions().value(0)->text();
            // A popup opens with no item selected, so Down moves to the first one and Return
            // chooses it.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    }, Qt::QueuedConnection);
}

TEST_F(BarsTest, AFloatingBarsWindowMenuHidesItWithHideInPlaceOfClose)
{
    int hooked = 0;
    toolbar->SetContextMenuHook([&hooked](const QPoint&) { ++hooked; });
    // Two pixels from the left edge at half height, which is on the bar's handle and not on a
    // button.
    const QPoint grip(2, toolbar->height() / 2);
    RightClick(*toolbar, grip);
    EXPECT_EQ(hooked, 1) << "a docked bar's grip gives the program's menu";

    // Floating is a frameless tool window, as Qt makes a bar the user drags off its dock.
    toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const struct {
        int language;
        QString text;
    } cases[] = {{ui::kEnglish, QStringLiteral("&Hide")}, {ui::kJapanese, QStringLiteral("非表示(&H)")}};
    for (const auto& c : cases) {
        ui::SetResourceLanguage(c.language);
        // The command toggles, so the bar must be hidden here. In the first round the change of
        // window flags has hidden it, in the second the Hide item has.
        ui::RunCommand(frame->Route(), ui::ID_VIEW_TOOLBAR, ui::CommandSource::Menu);
        ASSERT_TRUE(toolbar->isFloating() && toolbar->isVisible()) << "View > Toolbar brings the floating bar back";
        QWidget* button = toolbar->widgetForAction(toolbar->CommandButton(57600));
        RightClick(*button, button->rect().center());
        EXPECT_EQ(hooked, 2) << "a button of a floating bar gives the program's menu";
        // Back to 1, so the check below shows that the grip did not call the hook, and the next
        // language starts from the same count.
        hooked = 1;

        QString text;
        ChooseFirstItemOfTheNextPopup(text);
        RightClick(*toolbar, grip);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(hooked, 1);
        EXPECT_FALSE(toolbar->isVisible());
        // The view command has to notice a bar hidden through its window menu, or its check mark
        // would be wrong.
        ui::CmdUI item(ui::ID_VIEW_TOOLBAR);
        item.DoUpdate(frame->Route(), true);
        EXPECT_EQ(item.CheckState(), ui::CmdUI::Unchecked);
    }
}

} // namespace
