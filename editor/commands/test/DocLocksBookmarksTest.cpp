// The lock and bookmark commands on a document shown in a scripted view: marks set and
// cleared over the selection with their enabling, Remove All, Next and Previous with their
// wrapping and the one-bookmark rule, and the bookmark list's commands.
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/WordDocumentFixture.h"
#include "editor/document/EditorCommands.h"

#include "platform/ui/CommandTarget.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace editor::testing {
namespace {

using Flags = std::vector<bool>;

// SetUp builds a five-sentence document with cleared flags, shown by one scripted view in the
// active child window. Tests put flags straight on the sentences and a selection on the view, run
// the document's handlers, then read the flags back or read the requests the view recorded.
class LocksBookmarksTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        document = std::make_unique<DocumentWithEngine>(nullptr);
        document->AddSentences({u"Zero. ", u"One. ", u"Two. ", u"Three. ", u"Four."});
        // Starting from zero means a flag read later was put there by the test or by the command
        // it ran.
        for (std::size_t i = 0; i < 5; ++i)
            document->Sentence(i).flags = 0;
        // Building the document must not count as an edit, because the tests read these two marks
        // to see whether a command changed anything.
        document->SetModifiedFlag(false);
        document->contentChanged = false;
        windows.emplace();
        ui::MdiChildFrame& child = windows->AddChild();
        view = &windows->AddView<ScriptedView>(child, *document);
        windows->Activate(child);
    }
    void TearDown() override
    {
        // The windows go before the document, since the view inside them was built on a reference
        // to it.
        windows.reset();
        document.reset();
        ComTest::TearDown();
    }
    // Gives one bool per sentence in document order. The mask test leaves other flags out, so a
    // sentence that is both locked and bookmarked reads true for either flag.
    Flags FlagOfEach(std::uint8_t flag) const
    {
        Flags each;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            each.push_back((document->Sentence(i).flags & flag) != 0);
        return each;
    }
    // ORs the bit in without running a command, so other flags stay and the document remains
    // unmodified.
    void Mark(std::uint8_t flag, const std::set<std::size_t>& sentences)
    {
        for (const std::size_t i : sentences)
            document->Sentence(i).flags |= flag;
    }
    // Calls the handler directly on a fresh item, so no routing takes place and the item's number
    // can be 0.
    bool Enabled(void (TranslatorAssistantDoc::*update)(ui::CmdUI&))
    {
        ui::CmdUI item(0);
        (document.get()->*update)(item);
        return item.Enabled();
    }

    std::unique_ptr<DocumentWithEngine> document;
    std::optional<Windows> windows;
    ScriptedView* view = nullptr;
};

// Starts at sentence 0 with a count of three, so sentences 0 to 2 are covered and 3 and 4 lie
// outside.
const SentenceSelection kFirstThree{eSelectionSource, 0, -1, -1, 3};
// The kind alone makes this empty; the start and the count of 1 must then be disregarded.
const SentenceSelection kNone{eSelectionNone, 0, -1, -1, 1};

// One kind of mark: its flag bit and the four handlers that work on it, so the same test bodies
// run for locks and for bookmarks.
struct MarkCase {
    const char* name;
    std::uint8_t flag;
    void (TranslatorAssistantDoc::*set)();
    void (TranslatorAssistantDoc::*clear)();
    void (TranslatorAssistantDoc::*updateSet)(ui::CmdUI&);
    void (TranslatorAssistantDoc::*updateClear)(ui::CmdUI&);
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarkCases : public LocksBookmarksTest, public ::testing::WithParamInterface<MarkCase> {};

// Sentence 1 is the only marked one in the selection, which makes both commands useful. Sentence 4
// is marked outside the selection and has to keep its mark through setting and clearing.
TEST_P(MarkCases, AMixedSelectionCanBeMarkedAndCleared)
{
    const MarkCase& c = GetParam();
    Mark(c.flag, {1, 4});
    view->selection = kFirstThree;
    EXPECT_TRUE(Enabled(c.updateSet));
    EXPECT_TRUE(Enabled(c.updateClear));

    // The first paints are worked off before the counter is zeroed, so those counted afterwards
    // come from the command.
    view->show();
    QCoreApplication::processEvents();
    view->paints = 0;
    (document.get()->*c.set)();
    // Qt delivers a requested repaint through the event loop, so events must run before the count
    // is read.
    QCoreApplication::processEvents();
    EXPECT_GE(view->paints, 1) << "the view is redrawn";
    EXPECT_EQ(FlagOfEach(c.flag), (Flags{true, true, true, false, true}));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->contentChanged);
    EXPECT_FALSE(Enabled(c.updateSet)) << "every selected sentence has it";
    EXPECT_TRUE(Enabled(c.updateClear));

    (document.get()->*c.clear)();
    EXPECT_EQ(FlagOfEach(c.flag), (Flags{false, false, false, false, true}));
    EXPECT_TRUE(Enabled(c.updateSet));
    EXPECT_FALSE(Enabled(c.updateClear)) << "no selected sentence has it";
}

// Sentence 1 is marked beforehand so that a stray clear would show as well as a stray set.
TEST_P(MarkCases, WithoutASelectionNothingIsMarkedOrEnabled)
{
    const MarkCase& c = GetParam();
    Mark(c.flag, {1});
    view->selection = kNone;
    EXPECT_FALSE(Enabled(c.updateSet));
    EXPECT_FALSE(Enabled(c.updateClear));
    (document.get()->*c.set)();
    (document.get()->*c.clear)();
    EXPECT_EQ(FlagOfEach(c.flag), (Flags{false, true, false, false, false}));
    EXPECT_FALSE(document->IsModified());
}

const MarkCase kMarkCases[] = {
    {"Lock", SentenceInfo::kLocked, &TranslatorAssistantDoc::OnLock, &TranslatorAssistantDoc::OnUnlock,
     &TranslatorAssistantDoc::OnUpdateLock, &TranslatorAssistantDoc::OnUpdateUnlock},
    {"Bookmark", SentenceInfo::kBookMarked, &TranslatorAssistantDoc::OnAddBookmark,
     &TranslatorAssistantDoc::OnRemoveBookmark, &TranslatorAssistantDoc::OnUpdateAddBookmark,
     &TranslatorAssistantDoc::OnUpdateRemoveBookmark},
};

// The lambda turns the case name into part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(LocksBookmarks, MarkCases, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// Only characters 0 to 1 of sentence 2 are selected, yet the flag goes on the whole sentence.
TEST_F(LocksBookmarksTest, TheCommandsAreReachedByTheirNumbers)
{
    view->selection = {eSelectionSource, 2, 0, 1, 1};
    EXPECT_TRUE(document->OnCmdMsg({ID_LOCK}));
    EXPECT_TRUE(document->OnCmdMsg({ID_ADD_BOOKMARK}));
    EXPECT_EQ(FlagOfEach(SentenceInfo::kLocked), (Flags{false, false, true, false, false}));
    EXPECT_EQ(FlagOfEach(SentenceInfo::kBookMarked), (Flags{false, false, true, false, false}));
}

// Sentence 3 carries both flags, which shows that only the bookmark bit is taken away.
TEST_F(LocksBookmarksTest, RemoveAllClearsEveryBookmarkAndIsEnabledOnlyWithOne)
{
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveAllBookmarks));
    Mark(SentenceInfo::kBookMarked, {0, 3});
    Mark(SentenceInfo::kLocked, {3});
    EXPECT_TRUE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveAllBookmarks)) << "no selection needed";
    document->OnRemoveAllBookmarks();
    EXPECT_EQ(FlagOfEach(SentenceInfo::kBookMarked), (Flags{false, false, false, false, false}));
    EXPECT_EQ(FlagOfEach(SentenceInfo::kLocked), (Flags{false, false, false, true, false}));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveAllBookmarks));
}

// One enabled state serves both commands. The expected requests name sentences counted from 0.
struct VisitCase {
    const char* name;
    std::set<std::size_t> bookmarks;
    SentenceSelection selection;
    bool enabled;
    std::vector<std::string> afterNext;
    std::vector<std::string> afterPrevious;
};

void PrintTo(const VisitCase& c, std::ostream* out)
{
    *out << c.name;
}

class VisitCases : public LocksBookmarksTest, public ::testing::WithParamInterface<VisitCase> {};

// The view records a request without moving its selection, so Previous starts where Next did. In
// FromTheLastWrapsForward both start at sentence 3 and ask for 1; had Next moved the selection to
// 1, Previous would wrap to 3.
TEST_P(VisitCases, NextAndPreviousSelectTheNearestBookmark)
{
    const VisitCase& c = GetParam();
    Mark(SentenceInfo::kBookMarked, c.bookmarks);
    view->selection = c.selection;
    EXPECT_EQ(Enabled(&TranslatorAssistantDoc::OnUpdateNextBookmark), c.enabled);
    ui::CmdUI previous(ID_PREVIOUS_BOOKMARK);
    ASSERT_TRUE(document->OnCmdMsg({ID_PREVIOUS_BOOKMARK, ui::CommandRequest::Update, &previous}));
    EXPECT_EQ(previous.Enabled(), c.enabled) << "Previous follows Next's rule";
    // As a menu runs them: a disabled command is dropped.
    EXPECT_EQ(ui::RunCommand(*document, ID_NEXT_BOOKMARK, ui::CommandSource::Menu), c.enabled);
    EXPECT_EQ(view->requests, c.afterNext);
    // Without this the second comparison would also see what Next asked for.
    view->requests.clear();
    EXPECT_EQ(ui::RunCommand(*document, ID_PREVIOUS_BOOKMARK, ui::CommandSource::Menu), c.enabled);
    EXPECT_EQ(view->requests, c.afterPrevious);
}

using Requests = std::vector<std::string>;

// Bookmarks at 1 and 3 with the selection at 4: Next runs past the end and wraps to 1, Previous
// steps back to 3. With a single bookmark at 2, a selection of sentences 1 and 2 already holds it,
// so there is nowhere to go and both commands are disabled.
const VisitCase kVisitCases[] = {
    {"FromBeforeBoth", {1, 3}, {eSelectionSource, 0, 0, 0, 1}, true, {"SelectSentence 1"}, {"SelectSentence 3"}},
    {"FromBetween", {1, 3}, {eSelectionSource, 2, 0, 0, 1}, true, {"SelectSentence 3"}, {"SelectSentence 1"}},
    {"FromTheLastWrapsForward", {1, 3}, {eSelectionSource, 3, 0, 0, 1}, true, {"SelectSentence 1"},
     {"SelectSentence 1"}},
    {"FromAfterBothWraps", {1, 3}, {eSelectionTranslation, 4, 0, 0, 1}, true, {"SelectSentence 1"},
     {"SelectSentence 3"}},
    {"TheOnlyBookmarkSelected", {2}, {eSelectionSource, 1, -1, -1, 2}, false, {}, {}},
    {"TheOnlyBookmarkElsewhereWrapsPastTheEnd", {2}, {eSelectionSource, 4, 0, 0, 1}, true, {"SelectSentence 2"},
     {"SelectSentence 2"}},
    {"TheOnlyBookmarkWithoutASelection", {2}, {eSelectionNone, 0, -1, -1, 1}, false, {}, {}},
    {"NoBookmark", {}, {eSelectionSource, 0, 0, 0, 1}, false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(LocksBookmarks, VisitCases, ::testing::ValuesIn(kVisitCases),
                         [](const ::testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

// The second document has a bookmark but no view, so it is the missing view that disables the
// command.
TEST_F(LocksBookmarksTest, NextWithoutAViewDoesNothing)
{
    DocumentWithEngine unshown(nullptr);
    unshown.AddSentences({u"Zero. ", u"One."});
    unshown.Sentence(1).SetBookMarked(true);
    ui::CmdUI next(ID_NEXT_BOOKMARK);
    unshown.OnUpdateNextBookmark(next);
    EXPECT_FALSE(next.Enabled());
    unshown.OnNextBookmark();
    unshown.OnPreviousBookmark();
    unshown.OnGoToBookmark(ID_GO_TO_BOOKMARK_FIRST);
    EXPECT_TRUE(view->requests.empty()) << "the shown document's view is not asked";
}

// Numbers count bookmarks, not sentences: with marks on 1 and 4, the first number leads to
// sentence 1 and the next one to sentence 4. The requests are listed in the order of the calls.
TEST_F(LocksBookmarksTest, AListEntrySelectsTheBookmarkOfItsNumber)
{
    Mark(SentenceInfo::kBookMarked, {1, 4});
    EXPECT_TRUE(document->OnCmdMsg({ID_GO_TO_BOOKMARK_FIRST + 1}));
    document->OnGoToBookmark(ID_GO_TO_BOOKMARK_FIRST);
    document->OnGoToBookmark(ID_GO_TO_BOOKMARK_FIRST + 2);
    document->OnGoToBookmark(ID_GO_TO_BOOKMARK_LAST);
    EXPECT_EQ(view->requests, (Requests{"SelectSentence 4", "SelectSentence 1"}))
        << "numbers past the bookmarks select nothing";
}

} // namespace
} // namespace editor::testing
