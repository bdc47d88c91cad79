#include "client/framework/CMizuToolBarEx.h"
#include "client/framework/ToolBarCustomizeDialog.h"

#include "AlertCapture.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QApplication>
#include <QPushButton>
#include <QHelpEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace client {
namespace {

using testing::LanguageScope;
using testing::ProgramTemplates;

constexpr std::string_view kResources =
    R"(<string id="100">Open a file&#10;Open</string>)"
    R"(<string id="101">A prompt without a tooltip</string>)"
    R"(<string id="102">Save the file&#10;Tip&#10;A much longer label</string>)"
    R"(<string id="103">Print&#10;Print</string>)"
    R"(<toolbar id="128" width="16" height="15">)"
    R"(<button id="100"/><button id="101"/><separator/><button id="102"/><button id="103"/></toolbar>)";

using DropDown = ui::ToolBar::DropDown;

class ToolBarTest : public ::testing::Test {
protected:
    ToolBarTest()
    {
        window.addToolBar(&toolBar);
        EXPECT_TRUE(toolBar.LoadToolBarResource(128, [this]() -> ui::CommandTarget& { return target; }));
        window.show();
    }

    QWidget* Button(unsigned command) { return toolBar.widgetForAction(toolBar.CommandButton(command)); }

    std::vector<unsigned> Commands() const { return toolBar.ButtonCommands(); }

    ProgramTemplates resources{kResources};
    ui::CommandTarget target;
    QMainWindow window;
    CMizuToolBarEx toolBar;
};

TEST_F(ToolBarTest, LabelsComeAfterTheLastLineFeedAndButtonsAreAsWideAsTheWidest)
{
    EXPECT_EQ(toolBar.GetButtonLabel(0).toStdString(), "Open");
    EXPECT_EQ(toolBar.GetButtonLabel(1).toStdString(), "");
    EXPECT_EQ(toolBar.GetButtonLabel(2).toStdString(), "");
    EXPECT_EQ(toolBar.GetButtonLabel(3).toStdString(), "A much longer label");
    EXPECT_EQ(toolBar.CommandButton(101)->text().toStdString(), " ");
    EXPECT_EQ(toolBar.GetSavedButtons()[1].label.toStdString(), " ");

    toolBar.ShowTextLabels(1);
    const QSize labelled = toolBar.GetLabelledButtonSize();
    EXPECT_EQ(labelled.width(), toolBar.GetItemExtent(3).width()) << "the longest label sets the width";
    EXPECT_GT(labelled.width(), toolBar.GetItemExtent(0).width());
    for (int index : {0, 1, 3, 4})
        EXPECT_GE(labelled.height(), toolBar.GetItemExtent(index).height());
    for (unsigned command : {100u, 101u, 102u, 103u})
        EXPECT_EQ(Button(command)->size(), labelled) << command;
}

TEST_F(ToolBarTest, ADropDownsArrowIsNotCounted)
{
    toolBar.ShowTextLabels(1);
    const QSize plain = toolBar.GetItemExtent(3);
    QMenu menu;
    menu.addAction(QStringLiteral("More"));
    toolBar.SetButtonMenu(102, &menu);
    toolBar.SetButtonStyle(3, DropDown::Arrow);
    auto* tool = qobject_cast<QToolButton*>(Button(102));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_GT(tool->sizeHint().width(), plain.width());
    EXPECT_EQ(toolBar.GetItemExtent(3), plain);
    QSize size;
    toolBar.SaveButtons(size);
    EXPECT_EQ(size.width(), plain.width());
}

bool ShowsTip(QWidget& button)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &help);
    return QToolTip::isVisible();
}

TEST_F(ToolBarTest, SizesAndTooltipsWithLabelsOnAndOff)
{
    toolBar.ShowTextLabels(1);
    EXPECT_EQ(toolBar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(toolBar.ShowsToolTips());
    EXPECT_FALSE(ShowsTip(*Button(100)));
    toolBar.ToggleTextLabels();
    EXPECT_EQ(toolBar.GetShowTextLabels(), 0);
    EXPECT_EQ(toolBar.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(Button(100)->size(), QSize(24, 22));
    EXPECT_TRUE(toolBar.ShowsToolTips());
    EXPECT_TRUE(ShowsTip(*Button(100)));
    QToolTip::hideText();
}

TEST_F(ToolBarTest, TheContextMenuNeedsBothCommands)
{
    EXPECT_EQ(toolBar.MakeContextMenu(), nullptr);
    toolBar.SetContextMenuCommands(40001, 0);
    EXPECT_EQ(toolBar.MakeContextMenu(), nullptr);
    toolBar.SetContextMenuCommands(0, 40002);
    EXPECT_EQ(toolBar.MakeContextMenu(), nullptr);
    toolBar.SetContextMenuCommands(40001, 40002);
    for (int language : {0, 1, 2}) {
        LanguageScope scope(language);
        toolBar.ShowTextLabels(language == 1 ? 1 : 0);
        const std::unique_ptr<QMenu> menu = toolBar.MakeContextMenu();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text().toStdString(), "ボタンの文字を表示する(&B)");
        EXPECT_EQ(items[0]->isChecked(), language == 1);
        EXPECT_EQ(items[0]->data().toUInt(), 40001u);
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text().toStdString(), "ボタンのカスタマイズ(&E)...");
        EXPECT_EQ(items[2]->data().toUInt(), 40002u);
    }
    toolBar.ShowTextLabels(0);
    EXPECT_TRUE(toolBar.HandleOwn({40001, ui::CommandRequest::Run, nullptr}));
    EXPECT_EQ(toolBar.GetShowTextLabels(), 1);
    EXPECT_TRUE(toolBar.HandleOwn({ID_TOOLBAR_TEXT_LABELS, ui::CommandRequest::Run, nullptr}));
    EXPECT_EQ(toolBar.GetShowTextLabels(), 0);
}

TEST_F(ToolBarTest, TheCustomisationDialogAddsRemovesMovesAndResets)
{
    toolBar.SetButtonStyle(0, DropDown::WholeButton);
    const std::vector<ToolBarButton> saved = toolBar.GetSavedButtons();
    ASSERT_EQ(saved[0].style, DropDown::WholeButton) << "the later style reaches the saved set";

    ToolBarCustomizeDialog dialog(toolBar);
    EXPECT_EQ(dialog.AvailableList().count(), 1) << "the separator only";
    dialog.CurrentList().setCurrentRow(0);
    dialog.Remove();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{101, 0, 102, 103}));
    EXPECT_EQ(dialog.AvailableList().count(), 2);

    dialog.CurrentList().setCurrentRow(3);
    dialog.MoveUp();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{101, 0, 103, 102}));
    dialog.MoveDown();
    dialog.MoveDown();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{101, 0, 102, 103}));

    dialog.AvailableList().setCurrentRow(1); // the removed button
    dialog.CurrentList().setCurrentRow(1);
    dialog.Add();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{101, 100, 0, 102, 103}));
    EXPECT_EQ(toolBar.GetButtons()[1].style, DropDown::WholeButton);
    dialog.AvailableList().setCurrentRow(0); // a separator, at the end
    dialog.CurrentList().setCurrentRow(-1);
    dialog.Add();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{101, 100, 0, 102, 103, 0}));

    toolBar.SetButtonStyle(3, DropDown::Arrow);
    dialog.Reset();
    EXPECT_EQ(Commands(), (std::vector<unsigned>{100, 101, 0, 102, 103}));
    std::vector<ToolBarButton> expected = toolBar.GetSavedButtons();
    EXPECT_EQ(toolBar.GetButtons(), expected);
    EXPECT_EQ(expected[0].style, DropDown::WholeButton);
    EXPECT_EQ(expected[3].style, DropDown::Arrow);
    EXPECT_EQ(qobject_cast<QToolButton*>(Button(102))->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(dialog.CurrentList().count(), 5);
}

TEST_F(ToolBarTest, TheDialogSpeaksTheInterfaceLanguage)
{
    const std::tuple<int, std::string, std::string> titles[] = {
        {0, "Customize Toolbar", "&Help"},
        {1, "ツール バーのカスタマイズ", "ヘルプ(&H)"},
        {2, "Personalizar barra de herramientas", "Ay&uda"}};
    for (const auto& [language, title, help] : titles) {
        LanguageScope scope(language);
        ToolBarCustomizeDialog dialog(toolBar);
        EXPECT_EQ(dialog.windowTitle().toStdString(), title);
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), 7);
        EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(),
                                [&](const QPushButton* button) { return button->text().toStdString() == help; }),
                  1);
    }
}

// A bar that counts the requests for its customisation help.
class HelpedToolBar : public CMizuToolBarEx {
public:
    void OnCustomizeHelp() override { ++asked; }
    int asked = 0;
};

TEST(ToolBarHelp, TheDialogsHelpButtonAsksTheBarForItsHelp)
{
    HelpedToolBar bar;
    ToolBarCustomizeDialog dialog(bar);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Help"))
            button->click();
    EXPECT_EQ(bar.asked, 1);
}

TEST_F(ToolBarTest, TheGripperIsHiddenUntilShown)
{
    EXPECT_TRUE(toolBar.IsGripperHidden());
    EXPECT_FALSE(toolBar.isMovable());
    toolBar.SetGripperHidden(false);
    EXPECT_TRUE(toolBar.isMovable());
}

TEST_F(ToolBarTest, TheBarsFontIsANinePointJapaneseFace)
{
    EXPECT_EQ(toolBar.font().pointSize(), 9);
    EXPECT_TRUE(QFontDatabase::writingSystems(QFontInfo(toolBar.font()).family()).contains(QFontDatabase::Japanese))
        << QFontInfo(toolBar.font()).family().toStdString();
}

} // namespace
} // namespace client
