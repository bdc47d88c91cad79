// A popup opening in the main frame is handed to the active document, which fills its list:
// the bookmark popup lists the document's bookmarks, and a companion's failing addition
// after it leaves the popup as far as it got.
#include "editor/frame/MainFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/EditorCommands.h"

#include "platform/ui/CommandActions.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace editor {
namespace {

class DocumentPopupListsTest : public testing::DocumentWindowFixture {
protected:
    // The hooks are shared between tests, so a throwing one must not stay behind.
    ~DocumentPopupListsTest() override { GetCompanionHooks() = {}; }

    // Two sentences with only the second bookmarked: index 1 counts from zero and appears as "2 of
    // 2" in the popup.
    TranslatorAssistantDoc& OpenBookmarkedDocument()
    {
        OpenWindow();
        TranslatorAssistantDoc& document = *windows.back().first;
        document.database.AppendSentence({u"One. ", u"", {}, {}});
        document.database.AppendSentence({u"Two.", u"", {}, {}});
        document.database.GetSentence(1).SetBookMarked(true);
        return document;
    }
};

// Six entries: three items, a separator and two more items. Each action has the menu as its parent
// and is freed with it.
std::unique_ptr<QMenu> BookmarkPopup()
{
    auto menu = std::make_unique<QMenu>();
    for (const unsigned id : {ID_ADD_BOOKMARK, ID_REMOVE_BOOKMARK, ID_REMOVE_ALL_BOOKMARKS})
        menu->addAction(ui::MakeCommandAction(id, {}, menu.get()));
    menu->addSeparator();
    for (const unsigned id : {ID_NEXT_BOOKMARK, ID_PREVIOUS_BOOKMARK})
        menu->addAction(ui::MakeCommandAction(id, {}, menu.get()));
    return menu;
}

TEST_F(DocumentPopupListsTest, TheBookmarkPopupListsTheActiveDocumentsBookmarks)
{
    OpenBookmarkedDocument();
    const std::unique_ptr<QMenu> popup = BookmarkPopup();
    Frame().OnInitMenuPopup(*popup, 0, false);
    const QList<QAction*> actions = popup->actions();
    // The six entries plus a separator and one line for the single bookmark. The check must stop
    // the test, as the lines below index up to 7.
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions[6]->isSeparator());
    EXPECT_EQ(ui::CommandOf(*actions[7]), ID_GO_TO_BOOKMARK_FIRST);
    EXPECT_EQ(actions[7]->text(), QStringLiteral(" 2 of 2 (Two.)"));
}

TEST_F(DocumentPopupListsTest, ACompanionsFailureAfterTheDocumentKeepsTheDocumentsList)
{
    OpenBookmarkedDocument();
    GetCompanionHooks().fillDocumentMenu = [](TranslatorAssistantDoc&, QMenu&) { throw std::runtime_error("gone"); };
    const std::unique_ptr<QMenu> popup = BookmarkPopup();
    Frame().FillDocumentMenus(*popup);
    // The document's two entries were added before the hook threw, and the exception did not get
    // out of FillDocumentMenus.
    EXPECT_EQ(popup->actions().size(), 8);
}

TEST_F(DocumentPopupListsTest, WithoutAnActiveDocumentThePopupStaysAsItWas)
{
    Frame().show();
    const std::unique_ptr<QMenu> popup = BookmarkPopup();
    // Pruning would drop a leading separator, so the count of 6 + 1 shows that the popup was not
    // touched at all.
    popup->insertSeparator(popup->actions().front());
    Frame().FillDocumentMenus(*popup);
    EXPECT_EQ(popup->actions().size(), 7) << "not even pruned";
}

} // namespace
} // namespace editor
