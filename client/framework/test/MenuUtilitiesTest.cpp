#include "client/framework/MenuUtilities.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>

namespace client {
namespace {

// A menu written as letters: an upper-case letter is an enabled command, a lower-case one a
// disabled command, "-" a separator, "0" an enabled item numbered 0, ">" an enabled submenu
// and "<" a disabled one.
void Build(QMenu& menu, const std::string& items)
{
    unsigned id = 100;
    for (char c : items) {
        if (c == '-') {
            menu.addSeparator();
        } else if (c == '0') {
            menu.addAction(ui::MakeCommandAction(0, QStringLiteral("0"), &menu));
        } else if (c == '>' || c == '<') {
            QMenu* sub = menu.addMenu(QString(QChar(c)));
            sub->addAction(ui::MakeCommandAction(id++, QStringLiteral("inner"), sub));
            sub->menuAction()->setEnabled(c == '>');
        } else {
            QAction* action = ui::MakeCommandAction(id++, QString(QChar(c)), &menu);
            action->setEnabled(c >= 'A' && c <= 'Z');
            menu.addAction(action);
        }
    }
}

std::string Describe(const QMenu& menu)
{
    std::string items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            items += '-';
        else
            items += action->text().toStdString();
    }
    return items;
}

struct RemovalCase {
    const char* given;
    const char* kept;
};

void PrintTo(const RemovalCase& c, std::ostream* out)
{
    *out << '"' << c.given << '"';
}

class RemoveDisabledMenuItemsTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveDisabledMenuItemsTest, KeepsTheEnabledItemsWithOneSeparatorBetweenGroups)
{
    QMenu menu;
    Build(menu, GetParam().given);
    RemoveDisabledMenuItems(menu);
    EXPECT_EQ(Describe(menu), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Menus, RemoveDisabledMenuItemsTest,
                         ::testing::Values(RemovalCase{"A-b-C", "A-C"}, RemovalCase{"abc", ""},
                                           RemovalCase{"--A--B--", "A-B"}, RemovalCase{"a-B", "B"},
                                           RemovalCase{"A-b", "A"}, RemovalCase{"A0-B", "A0B"},
                                           RemovalCase{"0A", "A"}, RemovalCase{"A0", "A"},
                                           RemovalCase{"A-<-B", "A-B"}, RemovalCase{"A->", "A->"},
                                           RemovalCase{"", ""}));

} // namespace
} // namespace client
