// The flags of the selected sentences as the sentence properties window counts and applies
// them: a value of 0 clears a flag on every selected sentence, the total sets it, anything
// else leaves it; the status flags are never applied; the view is redrawn only when locks
// or bookmarks were decided; without a view nothing is counted or applied.
#include "editor/commands/test/WordDocumentFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

constexpr std::uint8_t L = SentenceInfo::kLocked;
constexpr std::uint8_t U = SentenceInfo::kUseSourceAsTranslation;
constexpr std::uint8_t B = SentenceInfo::kBookMarked;
constexpr std::uint8_t N = SentenceInfo::kNeedsTranslation;
constexpr std::uint8_t M = SentenceInfo::kMachineTranslated;
constexpr std::uint8_t P = SentenceInfo::kPostEdited;
constexpr std::uint8_t C = SentenceInfo::kSourceChangedAfterTranslation;

using Flags = std::vector<std::uint8_t>;

// Shows a document in a scripted view, because the selection whose flags are counted belongs to
// the view and not to the document.
class SelectionFlagsTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        document.emplace();
        windows.emplace();
        ui::MdiChildFrame& child = windows->AddChild();
        view = &windows->AddView<ScriptedView>(child, *document);
        windows->Activate(child);
        view->show();
    }
    void TearDown() override
    {
        // The windows go before the document, since the view they hold was built on it.
        windows.reset();
        document.reset();
        ComTest::TearDown();
    }
    // Sentences with the flags, translated where `translated` says, the second flag byte
    // clear, the first three selected.
    void MakeSentences(const Flags& flags, const std::vector<bool>& translated = {})
    {
        // A cleared document still has sentence 0, so the loop fills that one and appends the
        // others: four flags give one filled and three appended sentences.
        document->ClearSentences();
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const std::u16string translation = i < translated.size() && translated[i] ? u"訳" : u"";
            if (i == 0) {
                document->database.GetSentence(0).SetSrcText(u"s");
                document->database.GetSentence(0).SetTrgText(translation, {});
            } else {
                document->database.AppendSentence({u"s", translation, {}, {}});
            }
        }
        // Written after all the texts are in place, so both bytes hold exactly the given values
        // whatever setting a text does to them.
        for (std::size_t i = 0; i < flags.size(); ++i) {
            document->database.GetSentence(i).flags = flags[i];
            document->database.GetSentence(i).flags2 = 0;
        }
        // Starts at sentence 0 and covers 3 sentences; -1 and -1 stand for no character range. A
        // fourth sentence therefore stays outside the selection.
        view->selection = {eSelectionSource, 0, -1, -1, 3};
    }
    Flags FlagsNow() const
    {
        Flags now;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            now.push_back(document->database.GetSentence(i).flags);
        return now;
    }
    int PaintsOf(const std::function<void()>& action)
    {
        // Delivers paints still pending from earlier steps, so they are not counted for the
        // action. The second call delivers those the action queued, which would otherwise be
        // missed.
        QCoreApplication::processEvents();
        view->paints = 0;
        action();
        QCoreApplication::processEvents();
        return view->paints;
    }

    std::optional<TranslatorAssistantDoc> document;
    std::optional<Windows> windows;
    ScriptedView* view = nullptr;
};

TEST_F(SelectionFlagsTest, EachCountTellsHowManySelectedSentencesHaveItsFlag)
{
    // Lock and source change each stand on two sentences yet count 1: the second lock is on the
    // unselected fourth sentence, and the first sentence's source change has no translation beside
    // it.
    MakeSentences({U | B | C, L | M | P, N | C, L}, {false, false, true, false});
    document->database.GetSentence(1).flags2 = SentenceInfo::kUserSentenceEnd;
    EXPECT_EQ(document->CountSelectionFlags(), (SelectionFlagCounts{1, 1, 1, 1, 1, 1, 1, 1, 3}))
        << "the fourth sentence is not selected; a source change counts only with a translation";
}

// One row of values to apply with the outcome. The expected flags cover all four sentences, so the
// last entry shows that the unselected one keeps its lock.
struct ApplyCase {
    const char* name;
    SelectionFlagCounts wanted;
    Flags after;
    bool manualEnds;
    bool redrawn;
};

// GoogleTest finds this by its name and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyCases : public SelectionFlagsTest, public ::testing::WithParamInterface<ApplyCase> {};

// Three sentences selected of four: U|B, L, N and an unselected L.
TEST_P(ApplyCases, DecidedValuesAreAppliedToEverySelectedSentence)
{
    const ApplyCase& c = GetParam();
    MakeSentences({U | B, L, N, L});
    // Pins the starting counts the rows rely on. With a total of 3, a count of 1 is mixed and
    // means leave, 0 means clear and 3 means set.
    ASSERT_EQ(document->CountSelectionFlags(), (SelectionFlagCounts{1, 1, 0, 0, 1, 1, 0, 0, 3}));
    // Reset so that the last check proves the call sets it, even for the row that changes no flag.
    document->contentChanged = false;
    const int paints = PaintsOf([&] { document->ApplySelectionFlags(c.wanted); });
    EXPECT_EQ(FlagsNow(), c.after);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ((document->database.GetSentence(i).flags2 & SentenceInfo::kUserSentenceEnd) != 0, c.manualEnds) << i;
    EXPECT_EQ(paints > 0, c.redrawn);
    EXPECT_TRUE(document->contentChanged);
}

// The values run: lock, use source, two status flags, bookmark, needs translation, a third status
// flag, manual end, total. In the second row the lock value 3 equals the total, so L joins each
// selected sentence and N becomes N | L, while the 1 for bookmarks leaves the single B where it
// was.
const ApplyCase kApplyCases[] = {
    {"TheCountsAsTheyWereLeaveEverything", {1, 1, 0, 0, 1, 1, 0, 0, 3}, {U | B, L, N, L}, false, false},
    {"ALockForAllLocksEveryOneAndRedraws", {3, 1, 0, 0, 1, 1, 0, 0, 3}, {U | B | L, L, N | L, L}, false, true},
    {"NoLockUnlocksAndRedraws", {0, 1, 0, 0, 1, 1, 0, 0, 3}, {U | B, 0, N, L}, false, true},
    {"UseSourceAloneClearsWithoutRedrawing", {1, 0, 0, 0, 1, 1, 0, 0, 3}, {B, L, N, L}, false, false},
    {"BookmarksClearedRedraw", {1, 1, 0, 0, 0, 1, 0, 0, 3}, {U, L, N, L}, false, true},
    {"NeedsTranslationAndManualEndsForAll", {1, 1, 0, 0, 1, 3, 0, 3, 3}, {U | B | N, L | N, N, L}, true, false},
    {"TheStatusFlagsAreNeverApplied", {1, 1, 3, 3, 1, 1, 3, 0, 3}, {U | B, L, N, L}, false, false},
};

// The row names become part of the test names, so they may hold only letters and digits and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(SelectionFlags, ApplyCases, ::testing::ValuesIn(kApplyCases),
                         [](const ::testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST_F(SelectionFlagsTest, WithoutAViewNothingIsCountedOrAppliedButTheChangeIsNoted)
{
    TranslatorAssistantDoc unshown;
    unshown.ClearSentences();
    unshown.database.GetSentence(0).SetSrcText(u"s");
    unshown.database.GetSentence(0).flags = L;
    unshown.contentChanged = false;
    EXPECT_EQ(unshown.CountSelectionFlags(), SelectionFlagCounts{});
    // With a view these zeros would clear the lock; here the sentence keeps it, and only the
    // change mark is set.
    unshown.ApplySelectionFlags({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(unshown.database.GetSentence(0).flags, L);
    EXPECT_TRUE(unshown.contentChanged);
}

} // namespace
} // namespace editor::testing
