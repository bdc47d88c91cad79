// The frame's toolbars: their first-start button sets with the resources' separators, the
// look-up buttons only with their components, the TRADOS bar only with the workbench, one
// row at the top, the context menu's one item, the list buttons' styles through every
// rebuild, their lists, the View menu's commands and the button sets kept in the preferences.
#include "editor/frame/CustomizableToolbar.h"

#include "editor/frame/test/FrameFixture.h"

#include "editor/document/CompanionHooks.h"

#include "client/framework/AppBase.h"
#include "client/framework/ToolBarCustomizeDialog.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QToolButton>
#include <QTest>
#include <QToolTip>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace editor {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// The order on the bar, with 0 for a separator. Tests compare the whole list, so a moved button or
// a lost separator fails too. The 33 entries here are 26 commands and 7 separators.
const std::vector<unsigned> kGeneralFirstStart{57600, 57601, 57603, 57607, 57609, 0,     57635, 57634, 57637, 6007,
                                               0,     6001,  6002,  6003,  6004,  0,     6005,  6006,  0,     35001,
                                               35002, 35005, 35004, 0,     31001, 31002, 31003, 31004, 0,     30501,
                                               33303, 0,     5010};
const std::vector<unsigned> kTranslationFirstStart{30502, 30504, 30505, 30503, 0,     30506, 0,     30510, 30511,
                                                   0,     30100, 30101, 30108, 0,     5006,  5005,  5007,  0,
                                                   5009,  0,     30001, 30002, 0,     30301, 0,     5008,  30401,
                                                   30701, 0,     33101, 33201, 0,     30508, 30509};
const std::vector<unsigned> kTradosFirstStart{33400, 33401, 33402, 0, 33403, 0, 33404, 33405, 0, 33406, 0, 33407};

// The saved set is wider than what ButtonCommands() returns, as it also holds buttons that are not
// on the bar. It lets a test tell a button that is merely not shown from one that is not offered.
std::vector<unsigned> SavedCommands(const CustomizableToolbar& bar)
{
    std::vector<unsigned> commands;
    for (const client::ToolBarButton& button : bar.GetSavedButtons())
        commands.push_back(button.command);
    return commands;
}

class ToolbarTest : public testing::FrameFixture {
protected:
    // The hooks outlive the test, so they are emptied here. This destructor runs before the
    // base's, so they are already empty when the fixture is taken down.
    ~ToolbarTest() override { GetCompanionHooks() = {}; }

    bool Checked(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(Frame().Route(), true);
        return item.CheckState() == ui::CmdUI::Checked;
    }
    // Null when the command is not on the bar or its widget is not a QToolButton. Ask again after
    // the buttons change, since a rebuild may replace the widgets.
    QToolButton* Button(CustomizableToolbar& bar, unsigned command)
    {
        QAction* action = bar.CommandButton(command);
        return action != nullptr ? qobject_cast<QToolButton*>(bar.widgetForAction(action)) : nullptr;
    }
    // InstantPopup makes a press open the menu at once instead of triggering the action. A failed
    // ASSERT leaves only this helper: the commands after it go unchecked, but the calling test
    // runs on.
    void ExpectListButtons(CustomizableToolbar& bar)
    {
        for (unsigned command : {30100u, 30301u, 30401u, 30701u}) {
            SCOPED_TRACE(command);
            QToolButton* button = Button(bar, command);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
            EXPECT_NE(button->menu(), nullptr);
        }
    }
};

TEST_F(ToolbarTest, AFirstStartShowsEachBarsDefaultSetWithTheResourcesSeparators)
{
    EXPECT_EQ(Frame().GetGeneralToolbar()->ButtonCommands(), kGeneralFirstStart);
    EXPECT_EQ(Frame().GetTranslationToolbar()->ButtonCommands(), kTranslationFirstStart);
    EXPECT_EQ(Frame().GetTradosToolbar(), nullptr) << "no workbench";
    // With 68 commands here and 26 in the first-start list, 42 are kept in the saved set without
    // standing on the bar.
    EXPECT_EQ(Frame().GetGeneralToolbar()->GetSavedButtons().size(), 68u + 7u)
        << "68 commands without the look-up buttons and the 7 separators of resource 174";
}

TEST_F(ToolbarTest, TheWorkbenchBringsTheTradosBarShowingEveryButton)
{
    // The class must be registered before the first Frame() call, since Frame() makes the frame on
    // demand and the frame decides then whether to have this bar.
    components.RegisterClass("TW4Win.Application.6");
    ASSERT_NE(Frame().GetTradosToolbar(), nullptr);
    EXPECT_EQ(Frame().GetTradosToolbar()->ButtonCommands(), kTradosFirstStart);
    EXPECT_EQ(Frame().GetTradosToolbar()->CustomizeCommand(), 6109u);
}

TEST_F(ToolbarTest, TheBarsStandInOneRowAtTheTopWithTheirGrippersAndNoLabels)
{
    components.RegisterClass("TW4Win.Application.6");
    Frame().show();
    const int row = Frame().GetGeneralToolbar()->y();
    for (CustomizableToolbar* bar :
         {Frame().GetGeneralToolbar(), Frame().GetTranslationToolbar(), Frame().GetTradosToolbar()}) {
        EXPECT_EQ(Frame().toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_FALSE(Frame().toolBarBreak(bar));
        EXPECT_EQ(bar->y(), row);
        EXPECT_EQ(bar->GetShowTextLabels(), 0);
        EXPECT_FALSE(bar->IsGripperHidden());
    }
}

TEST_F(ToolbarTest, TheLookUpButtonsComeOnlyWithTheBrowserAndTheViewer)
{
    for (CustomizableToolbar* bar : {Frame().GetGeneralToolbar(), Frame().GetTranslationToolbar()}) {
        EXPECT_THAT(bar->ButtonCommands(), Not(Contains(33030u)));
        EXPECT_THAT(SavedCommands(*bar), Not(Contains(33030u))) << "nor in the customisation dialog";
        EXPECT_THAT(SavedCommands(*bar), Not(Contains(33031u)));
    }
    // The application lets go of the frame before it is destroyed, so no dangling pointer is left.
    // The next Frame() call makes a new frame, which sees the components registered in between.
    application.SetMainWindow(nullptr);
    frame.reset();
    for (const char* progId : {"LexiconBrowser.Application", "MizuXQDictionaryViewerExe.Application"}) {
        components.RegisterClass(progId);
        client::testing::ComponentRegistry::SetNumber(
            HKEY_LOCAL_MACHINE, client::testing::ComponentRegistry::Entry(progId, "LookupDictionary", "1"), "Order", 1);
    }
    EXPECT_THAT(Frame().GetTranslationToolbar()->ButtonCommands(), Contains(33030u));
    EXPECT_THAT(Frame().GetTranslationToolbar()->ButtonCommands(), Contains(33031u));
    EXPECT_THAT(SavedCommands(*Frame().GetGeneralToolbar()), Contains(33030u));
}

TEST_F(ToolbarTest, TheContextMenuHoldsTheCustomiseItemAloneInEitherLanguageAndRunsTheFramesCommand)
{
    for (const int language : {client::eUILanguageEnglish, client::eUILanguageJapanese}) {
        testing::InterfaceLanguage::Set(language);
        // The menu is made anew at each call, so the language set just before counts without a new
        // frame. The caption is expected in Japanese in both rounds.
        const std::unique_ptr<QMenu> menu = Frame().GetTranslationToolbar()->BuildContextMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("ボタンのカスタマイズ(&E)..."));
        EXPECT_EQ(menu->actions()[0]->data().toUInt(), 6106u);
    }
    EXPECT_EQ(Frame().GetGeneralToolbar()->ShowTextLabelsCommand(), 0u);
    std::vector<unsigned> ran;
    Frame().OnCommand(6103, [&ran] { ran.push_back(6103); });
    // ShowContextMenu() returns only after the menu closes, so the key presses are queued first
    // and run inside the menu's event loop. Down selects the item and Return runs it, which must
    // send the general bar's 6103.
    QMetaObject::invokeMethod(qApp, [] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    }, Qt::QueuedConnection);
    Frame().GetGeneralToolbar()->ShowContextMenu(QPoint(5, 5));
    EXPECT_THAT(ran, ::testing::ElementsAre(6103u));
}

TEST_F(ToolbarTest, ListButtonsKeepTheirStyleAfterTheDefaultsAreRestoredAndAfterCustomisation)
{
    CustomizableToolbar& bar = *Frame().GetTranslationToolbar();
    ExpectListButtons(bar);
    // The popup mode and the menu belong to the button widgets, which a rebuild may replace, so
    // the styles are checked again after each way of changing the set.
    ASSERT_TRUE(bar.HandleOwn({ID_TOOLBAR_RESTORE_DEFAULTS, ui::CommandRequest::Run, nullptr}));
    EXPECT_EQ(bar.ButtonCommands(), kTranslationFirstStart);
    ExpectListButtons(bar);
    // Customisation moves a list button to the front and back again through the saved set.
    std::vector<client::ToolBarButton> moved = bar.GetButtons();
    // In the default set index 10 is 30100, so that list button becomes the first, and the ten
    // entries before it, from 30502 to the separator at index 9, go to the end.
    std::rotate(moved.begin(), moved.begin() + 10, moved.end());
    ASSERT_TRUE(bar.SetButtons(moved));
    ExpectListButtons(bar);
    bar.OnToolBarReset();
    EXPECT_EQ(bar.ButtonCommands(), kTranslationFirstStart);
    ExpectListButtons(bar);
}

TEST_F(ToolbarTest, AListButtonsMenuIsItsFirstItemFilledByTheActiveDocument)
{
    QMenu menu;
    // The first item's command may differ from the button's: 30100 gives 30101 and 33001 gives
    // 35200, while 30401 gives 30401 itself. The caption is still empty at this stage.
    Frame().PrepareToolbarDropDownMenu(menu, 30100);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(ui::CommandOf(*menu.actions()[0]), 30101u);
    EXPECT_EQ(menu.actions()[0]->text(), QString());
    Frame().PrepareToolbarDropDownMenu(menu, 33001);
    ASSERT_EQ(menu.actions().size(), 1) << "the menu is emptied first";
    EXPECT_EQ(ui::CommandOf(*menu.actions()[0]), 35200u);
    Frame().PrepareToolbarDropDownMenu(menu, 30401);
    EXPECT_EQ(ui::CommandOf(*menu.actions()[0]), 30401u);
}

TEST_F(ToolbarTest, AListButtonsMenuShowsBelowTheButtonAndRunsTheChosenCommand)
{
    Frame().show();
    std::vector<unsigned> ran;
    Frame().OnCommand(30101, [&ran] { ran.push_back(30101); });
    QPoint shownAt;
    // The position is noted before the keys are sent, because Return closes the menu. If no menu
    // comes up it stays at (0, 0).
    QMetaObject::invokeMethod(qApp, [&shownAt] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownAt = popup->pos();
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    }, Qt::QueuedConnection);
    // The rectangle is in screen coordinates, like the popup's position. The menu belongs at x 100
    // and y 50 + 22 = 72; QRect::bottom() would give 71, since Qt counts the last row inside the
    // rectangle.
    Frame().ShowToolbarDropDownMenu(30100, QRect(100, 50, 24, 22));
    EXPECT_THAT(ran, ::testing::ElementsAre(30101u));
    EXPECT_EQ(shownAt, QPoint(100, 72)) << "at the bottom-left corner of the button";
}

TEST_F(ToolbarTest, TheCustomiseCommandOpensTheBarsCustomisationDialog)
{
    Frame().show();
    bool shown = false;
    // Queued first, because the command returns only after the dialog closes. A modal window of
    // another type is closed as well, so the test fails instead of waiting.
    QMetaObject::invokeMethod(qApp, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dynamic_cast<client::ToolBarCustomizeDialog*>(dialog) != nullptr;
            dialog->close();
        }
    }, Qt::QueuedConnection);
    ui::RunCommand(Frame().Route(), 6106, ui::CommandSource::Menu);
    EXPECT_TRUE(shown);
}

// A help folder "ToolBar_J" with its page, made in `parent`.
std::filesystem::path MakeHelpFolder(const std::filesystem::path& parent)
{
    const std::filesystem::path folder = parent / "ToolBar_J";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "index.htm") << "<html></html>";
    return folder;
}

void SetHelpFiles(const std::filesystem::path& folder)
{
    client::testing::ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo",
                                                "HelpFiles", folder.string());
}

TEST_F(ToolbarTest, TheCustomisationHelpIsFoundUnderTheHelpFilesFolderElseBesideTheProgram)
{
    TempFolder helpFiles;
    TempFolder program;
    EXPECT_EQ(CustomizeHelpFolder(program.Path()), std::nullopt) << "no help anywhere";
    const std::filesystem::path besideProgram = MakeHelpFolder(program.Path());
    EXPECT_EQ(CustomizeHelpFolder(program.Path()), besideProgram);
    // The steps build on one another. The setting now names a folder without the page, which must
    // not hide the one beside the program; once both have the page, the help files folder wins.
    SetHelpFiles(helpFiles.Path());
    EXPECT_EQ(CustomizeHelpFolder(program.Path()), besideProgram) << "the help folder lacks the page";
    const std::filesystem::path underHelpFiles = MakeHelpFolder(helpFiles.Path());
    EXPECT_EQ(CustomizeHelpFolder(program.Path()), underHelpFiles);
}

TEST_F(ToolbarTest, TheCustomisationDialogsHelpButtonOpensTheBarsHelpPage)
{
    TempFolder helpFiles;
    const std::filesystem::path folder = MakeHelpFolder(helpFiles.Path());
    SetHelpFiles(helpFiles.Path());
    std::vector<QUrl> opened;
    // Notes the address instead of starting a browser. The function refers to the local `opened`,
    // so it is taken out again once the command has run.
    client::AppBase::SetUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    Frame().show();
    QMetaObject::invokeMethod(qApp, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("&Help"))
                    button->click();
            dialog->close();
        }
    }, Qt::QueuedConnection);
    ui::RunCommand(Frame().Route(), 6103, ui::CommandSource::Menu);
    client::AppBase::SetUrlOpener({});
    EXPECT_THAT(opened, ::testing::ElementsAre(QUrl::fromLocalFile(QString::fromStdString((folder / "index.htm").string()))));
}

TEST_F(ToolbarTest, TheShowCommandsToggleTheirBarsWithACheckMark)
{
    // isVisible() is false for a child of a hidden window, so the frame has to be shown. The first
    // run of a command hides its bar, the second brings it back.
    Frame().show();
    for (const auto& [command, bar] : {std::pair{6101u, Frame().GetGeneralToolbar()},
                                       std::pair{6104u, Frame().GetTranslationToolbar()}}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(Checked(command));
        ui::RunCommand(Frame().Route(), command, ui::CommandSource::Menu);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(Checked(command));
        ui::RunCommand(Frame().Route(), command, ui::CommandSource::Menu);
        EXPECT_TRUE(bar->isVisible());
    }
    EXPECT_FALSE(Checked(6107)) << "no TRADOS bar to check";
}

TEST_F(ToolbarTest, TooltipsStayOnWhileTheLabelsShow)
{
    Frame().show();
    CustomizableToolbar& bar = *Frame().GetGeneralToolbar();
    bar.ShowTextLabels(1);
    QToolButton* button = Button(bar, 57600);
    ASSERT_NE(button, nullptr);
    // Set by hand, so the test does not depend on the command texts. Sending the help event
    // straight to the button avoids waiting for the hover delay.
    button->setToolTip(QStringLiteral("New document"));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("New document"));
    QToolTip::hideText();
}

TEST_F(ToolbarTest, TheButtonSetsAreKeptAtCloseAndADamagedStateLeavesTheDefaults)
{
    std::vector<client::ToolBarButton> fewer = Frame().GetGeneralToolbar()->GetButtons();
    // Leaves 57600, 57601 and 57603. The translation bar is not touched, so its full set after the
    // restart shows that the bars are kept apart.
    fewer.resize(3);
    ASSERT_TRUE(Frame().GetGeneralToolbar()->SetButtons(fewer));
    Frame().close();
    application.SetMainWindow(nullptr);
    frame.reset();
    EXPECT_EQ(Frame().GetGeneralToolbar()->ButtonCommands(), (std::vector<unsigned>{57600, 57601, 57603}));
    EXPECT_EQ(Frame().GetTranslationToolbar()->ButtonCommands(), kTranslationFirstStart);

    const std::vector<BYTE> damaged{0xFF, 0x00, 0x13};
    // Written while the second frame lives, which is then destroyed without close(), as closing
    // would write its set over these bytes. The third frame must show the full default list, not
    // the three buttons saved before.
    EXPECT_EQ(TranslatorAssistantPrefFile().WriteBinary("MainToolBarEx", damaged), ERROR_SUCCESS);
    application.SetMainWindow(nullptr);
    frame.reset();
    EXPECT_EQ(Frame().GetGeneralToolbar()->ButtonCommands(), kGeneralFirstStart);
}

TEST_F(ToolbarTest, ButtonsTakeTheirPromptsAndTooltipsFromTheCommandTextsOfTheLanguage)
{
    for (const int language : {client::eUILanguageEnglish, client::eUILanguageJapanese}) {
        SCOPED_TRACE(language);
        // The language is set before the new frame is made, since the buttons take their texts
        // when they are built.
        testing::InterfaceLanguage::Set(language);
        application.SetMainWindow(nullptr);
        frame.reset();
        QAction* button = Frame().GetGeneralToolbar()->CommandButton(57600);
        ASSERT_NE(button, nullptr);
        const bool english = language == client::eUILanguageEnglish;
        EXPECT_EQ(button->toolTip(), english ? QStringLiteral("New") : QStringLiteral("新規作成"));
        EXPECT_EQ(button->statusTip(),
                  english ? QStringLiteral("Create a new document") : QStringLiteral("新規ファイルを作成します"));
        EXPECT_EQ(Frame().GetMessageString(5005), english ? QStringLiteral("Translate the selected text (first marking "
                                                                           "it as 'Needs Machine Translation')")
                                                          : QStringLiteral("選択されている文を翻訳します"));
    }
}

TEST_F(ToolbarTest, AMenuItemTakesItsPromptAsItsPopupOpens)
{
    QMenu popup;
    // The action is made with a caption alone, and its prompt is found by command 57600. No
    // language is set here, so the test counts on the fixture starting in English.
    popup.addAction(ui::MakeCommandAction(57600, QStringLiteral("&New"), &popup));
    Frame().OnInitMenuPopup(popup, 0, false);
    EXPECT_EQ(popup.actions()[0]->statusTip(), QStringLiteral("Create a new document"));
}

TEST(ToolbarToolTip, ATooltipIsCutAt80CharactersNeverInsideACharacter)
{
    // The tooltip is the part after the line break. 9002 has 79 + 5 = 84 characters and keeps the
    // 79 letters and the b. In 9003 the next character takes two UTF-16 units, places 80 and 81,
    // so a cut at 80 would split it and the text ends at 79. Without a line break, as in 9004,
    // there is no tooltip.
    const std::string a79(79, 'a');
    const client::testing::ProgramTemplates texts(
        "<string id=\"9001\">Prompt&#10;Short tip</string>"
        "<string id=\"9002\">Prompt&#10;" + a79 + "bcdef</string>"
        "<string id=\"9003\">Prompt&#10;" + a79 + "\xF0\x9F\x98\x80z</string>"
        "<string id=\"9004\">No tip</string>");
    EXPECT_EQ(ToolbarToolTipText(9001), QStringLiteral("Short tip"));
    EXPECT_EQ(ToolbarToolTipText(9002), QString::fromStdString(a79 + "b"));
    EXPECT_EQ(ToolbarToolTipText(9003), QString::fromStdString(a79)) << "the pair is not cut in two";
    EXPECT_EQ(ToolbarToolTipText(9004), QString());
}

} // namespace
} // namespace editor
