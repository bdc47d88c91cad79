// The document views' context menu: shown only with an active document, in the interface
// language, filled by the document, its disabled items and surplus separators pruned while
// other menus keep theirs.
#include "editor/frame/MainFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include "editor/document/CompanionHooks.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>

#include <string>

namespace editor {
namespace {

// The items of a shown popup: "-" a separator, "+" and its text an enabled item, "!" and its
// text a disabled one.

// A menu from a pattern: "-" a separator, a letter an enabled item, a digit a disabled one,
// "[x]" an enabled submenu and "(x)" a disabled one.
std::unique_ptr<QMenu> MakeMenu(const std::string& pattern)
{
    auto menu = std::make_unique<QMenu>();
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        const char c = pattern[index];
        if (c == '-') {
            menu->addSeparator();
        } else if (c == '[' || c == '(') {
            // The submenu's title is the single character after the bracket.
            QMenu* sub = menu->addMenu(QString(QChar(pattern[index + 1])));
            // A submenu is greyed through the action that stands for it in the parent menu.
            sub->menuAction()->setEnabled(c == '[');
            // Skips the title and the closing bracket, and the loop steps past the latter: in
            // "a-[s]-b" the bracket is at 2, index becomes 4 and the next character read is the
            // "-" at 5.
            index += 2;
        } else {
            // The cast is needed because isalpha is undefined for negative char values.
            menu->addAction(QString(QChar(c)))->setEnabled(std::isalpha(static_cast<unsigned char>(c)) != 0);
        }
    }
    return menu;
}

// The way back from a menu to a pattern. It does not show whether an item is enabled, and a
// disabled submenu would also appear in square brackets, so comparing patterns tells which entries
// are left and in what order, not their state.
std::string Pattern(const QMenu& menu)
{
    std::string pattern;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            pattern += '-';
        else if (action->menu() != nullptr)
            pattern += "[" + action->text().toStdString() + "]";
        else
            pattern += action->text().toStdString();
    }
    return pattern;
}

struct PruneCase {
    const char* menu;
    const char* pruned;
};

// A leading separator goes but a trailing one stays: "-a-b-" gives "a-b-". Separators are judged
// after the disabled items have gone: in "a-1-b" removing 1 leaves two in a row, of which one
// remains, and in "12-a" the separator has become the first entry and goes too.
const PruneCase kPruneCases[] = {
    {"a-b", "a-b"},     {"-a-b-", "a-b-"},    {"1a2b", "ab"},         {"a--b", "a-b"},   {"a-1-b", "a-b"},
    {"12-a", "a"},      {"a-(s)-b", "a-b"},   {"a-[s]-b", "a-[s]-b"}, {"a-12", "a-"},    {"---", ""},
    {"", ""},           {"1-2-3", ""},        {"a-1-", "a-"},
};

TEST(ContextMenuPruning, DisabledItemsGoAndSeparatorsNeitherLeadNorDouble)
{
    for (const PruneCase& entry : kPruneCases) {
        SCOPED_TRACE(entry.menu);
        const std::unique_ptr<QMenu> menu = MakeMenu(entry.menu);
        PruneContextMenu(*menu);
        EXPECT_EQ(Pattern(*menu), entry.pruned);
    }
}

class ContextMenuTest : public testing::DocumentWindowFixture {
protected:
    // The hooks outlive a test, while the functions put there refer to its local variables, so
    // they are cleared before the next test can open a menu.
    ~ContextMenuTest() override { GetCompanionHooks() = {}; }

    // Shows the context menu and, once it runs, notes its items and closes it.
    bool ShowAndClose(std::vector<QString>& items, bool& tracked)
    {
        // Showing the menu does not return until it closes, so the inspection is queued beforehand
        // and runs from the menu's own event loop. When no menu is shown the call stays queued,
        // and the caller has to process events while items and tracked still exist.
        QMetaObject::invokeMethod(qApp, [&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                tracked = Frame().TrackedContextMenu() == popup;
                for (const QAction* action : popup->actions())
                    items.push_back(action->isSeparator() ? QStringLiteral("-")
                                                          : (action->isEnabled() ? QStringLiteral("+") : QStringLiteral("!")) +
                                                                action->text());
                // Ends the menu's event loop, which lets the call below return.
                popup->close();
            }
        }, Qt::QueuedConnection);
        return Frame().ShowDocumentContextMenu(10, 10);
    }
};

TEST_F(ContextMenuTest, WithoutAnActiveDocumentNothingIsShown)
{
    Frame().show();
    std::vector<QString> items;
    bool tracked = false;
    EXPECT_FALSE(ShowAndClose(items, tracked));
    // Runs the queued inspection now, while the variables it refers to are alive; it finds no
    // popup and notes nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(items.empty());
}

TEST_F(ContextMenuTest, TheMenuOfTheLanguageShowsOnlyEnabledItemsFilledByTheDocument)
{
    for (const int language : {client::eUILanguageEnglish, client::eUILanguageJapanese}) {
        SCOPED_TRACE(language);
        testing::InterfaceLanguage::Set(language);
        OpenWindow();
        // Commands with a handler are the ones that stay enabled. 33303 has one as well, but its
        // update handler disables it, so its item must be pruned like those nobody handles.
        Frame().OnCommand(57634, [] {});
        Frame().OnCommand(5005, [] {});
        Frame().OnCommand(33303, [] {});
        Frame().OnUpdateCommand(33303, [](ui::CmdUI& item) { item.Enable(false); });
        TranslatorAssistantDoc* filled = nullptr;
        // The added item uses 57634, which is handled above, so it is still enabled after the
        // update and must come out as the last entry, "+Filled".
        GetCompanionHooks().fillDocumentMenu = [&](TranslatorAssistantDoc& document, QMenu& menu) {
            filled = &document;
            menu.addSeparator();
            QAction* added = ui::MakeCommandAction(57634, QStringLiteral("Filled"), &menu);
            menu.addAction(added);
        };
        std::vector<QString> items;
        bool tracked = false;
        ASSERT_TRUE(ShowAndClose(items, tracked));
        EXPECT_TRUE(tracked) << "the menu is the frame's tracked context menu while it shows";
        EXPECT_EQ(Frame().TrackedContextMenu(), nullptr);
        // Each pass opens another window, so the active document is the one opened last.
        EXPECT_EQ(filled, windows.back().first);
        const QString copy = language == client::eUILanguageEnglish ? QStringLiteral("&Copy\tCtrl+C")
                                                                    : QStringLiteral("コピー(&C)\tCtrl+C");
        const QString wordProperties = language == client::eUILanguageEnglish
                                           ? QStringLiteral("&Word Properties\tCtrl+K")
                                           : QStringLiteral("辞書ソース表示(&W)\tCtrl+K");
        // front and back may not be called on an empty vector, so the test stops here if nothing
        // was noted.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), QStringLiteral("+") + copy) << "the items before the handled Copy are disabled";
        EXPECT_EQ(items.back(), QStringLiteral("+Filled"));
        EXPECT_THAT(items, ::testing::Not(::testing::Contains(QStringLiteral("+") + wordProperties)));
        for (std::size_t index = 0; index < items.size(); ++index) {
            EXPECT_TRUE(items[index].startsWith(QLatin1Char('+')) || items[index] == QStringLiteral("-"))
                << "a disabled item: " << items[index].toStdString();
            if (index > 0) {
                EXPECT_FALSE(items[index] == QStringLiteral("-") && items[index - 1] == QStringLiteral("-"));
            }
        }

    }
}

TEST_F(ContextMenuTest, OtherMenusKeepTheirDisabledItems)
{
    OpenWindow();
    const std::unique_ptr<QMenu> menu = MakeMenu("a-1-b");
    // The same pattern loses its disabled item when pruned as a context menu and would become
    // "a-b"; a popup that is not the tracked context menu must come back whole even with a
    // document active.
    Frame().OnInitMenuPopup(*menu, 0, false);
    EXPECT_EQ(Pattern(*menu), "a-1-b");
}

TEST_F(ContextMenuTest, AFillingThatThrowsLeavesThePopupAsItWas)
{
    OpenWindow();
    GetCompanionHooks().fillDocumentMenu = [](TranslatorAssistantDoc&, QMenu& menu) {
        menu.addAction(QStringLiteral("x"));
        throw std::runtime_error("no engine");
    };
    const std::unique_ptr<QMenu> menu = MakeMenu("ab");
    // The exception must not leave this call, or the test would fail before the comparison. The
    // item x was added before the throw and is not taken back.
    Frame().FillDocumentMenus(*menu);
    EXPECT_EQ(Pattern(*menu), "abx") << "what was filled before the throw stays";
}

} // namespace
} // namespace editor
