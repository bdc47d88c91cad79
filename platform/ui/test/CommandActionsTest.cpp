/*
 * Checks that menu items and toolbar buttons take their state from update handlers and send their
 * commands to the routed target. Menu items are updated when the menu is about to open, toolbar
 * buttons by a call to UpdateActions. The fixture's target notes the commands it ran in `ran`, and
 * `canSave` switches one command on and off between steps.
 */
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::CmdUI;

class CommandActionsTest : public ::testing::Test {
protected:
    CommandActionsTest()
    {
        target.OnCommand(57603, [this] { ran.push_back(57603); });
        // Has no update handler, so its command handler alone keeps the item enabled.
        target.OnCommand(57634, [this] { ran.push_back(57634); });
        target.OnUpdateCommand(57603, [this](CmdUI& item) { item.Enable(canSave); });
        target.OnUpdateCommand(59392, [](CmdUI& item) {
            item.SetCheck(CmdUI::Indeterminate);
            item.SetText("&Toolbar");
        });
        target.OnCommand(59392, [] {});
    }

    ui::RouteSource Route()
    {
        return [this]() -> ui::CommandTarget& { return target; };
    }

    ui::CommandTarget target;
    bool canSave = true;
    std::vector<unsigned> ran;
};

TEST_F(CommandActionsTest, APopupUpdatesItsItemsWhenItOpens)
{
    QMenu menu;
    QAction* save = ui::MakeCommandAction(57603, "&Save", &menu);
    QAction* bar = ui::MakeCommandAction(59392, "Bar", &menu);
    QAction* nobody = ui::MakeCommandAction(57600, "&New", &menu);
    menu.addActions({save, bar, nobody});
    menu.addSeparator();
    ui::RouteMenu(menu, Route());

    canSave = false;
    // Emitted by hand in place of opening the menu. The second time, `canSave` has changed, which
    // shows that the state is not remembered.
    emit menu.aboutToShow();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_FALSE(bar->isChecked());
    // QAction knows only checked and unchecked, so the third state travels as a property.
    EXPECT_TRUE(bar->property("indeterminate").toBool());
    EXPECT_EQ(bar->text(), "&Toolbar");
    EXPECT_FALSE(nobody->isEnabled());

    canSave = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(save->isEnabled());
}

TEST_F(CommandActionsTest, AChosenItemRunsUnlessItsUpdateDisablesIt)
{
    QMenu menu;
    QAction* save = ui::MakeCommandAction(57603, "&Save", &menu);
    menu.addAction(save);
    ui::RouteMenu(menu, Route());
    // Made and added after RouteMenu, so items added later must be routed too.
    QAction* copy = ui::MakeCommandAction(57634, "&Copy", &menu);
    menu.addAction(copy);

    save->trigger();
    copy->trigger();
    canSave = false;
    // The menu was not reopened, so the action itself is still enabled; the update handler has to
    // be asked again at the moment of choice.
    save->trigger();
    EXPECT_EQ(ran, (std::vector<unsigned>{57603, 57634}));
}

TEST_F(CommandActionsTest, ToolbarButtonsFollowTheirUpdateHandlersAndRouteTheirCommands)
{
    QObject owner;
    const QList<QAction*> buttons{ui::MakeCommandAction(57603, "", &owner), ui::MakeCommandAction(57634, "", &owner)};
    ui::RouteToolBarActions(buttons, Route());

    canSave = false;
    ui::UpdateActions(buttons, target);
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());
    buttons[1]->trigger();
    EXPECT_EQ(ran, std::vector<unsigned>{57634});
    // An action without a command id gives no value instead of some number.
    EXPECT_FALSE(ui::CommandOf(QAction()).has_value());
}

} // namespace
