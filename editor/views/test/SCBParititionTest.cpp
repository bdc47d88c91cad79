/*
 * Checks how the partition cuts a database's source text into elements, and when it asks its pane
 * to redraw. The fixture joins a real database and store to a fake pane; edits go straight to the
 * store, and the partition has to follow them without another build. Small texts are compared with
 * exact ranges, while random edits are judged by a general check of the rules. Positions count the
 * NUL between sentences, and the last element ends one past the text.
 */
#include "editor/views/SCBParitition.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace editor::testing {
namespace {

using namespace std::string_literals;

using Elements = std::vector<std::pair<std::size_t, std::size_t>>;

// A pane that counts its refreshes and the sentences re-padded, with a window top of the
// test's choosing.
class FakePane : public SCBParititionPane {
public:
    void RefreshPane() override
    {
        ++refreshes;
        if (onRefresh)
            onRefresh();
    }
    std::size_t GetPaneTopPosition() const override { return top; }
    void InvalidateSentenceLayout(std::size_t sentence) override { invalidated.push_back(sentence); }

    int refreshes = 0;
    std::size_t top = 0;
    std::vector<std::size_t> invalidated;
    // Empty unless a test sets it; it lets a test act, or throw, in the middle of a refresh.
    std::function<void()> onRefresh;
};

class Partition : public ::testing::Test {
protected:
    // The source texts as sentences (with their translations "t"), and the partition.
    void Build(const std::vector<std::u16string>& sources)
    {
        for (const std::u16string& source : sources)
            database.AppendSentence({source, u"t", {}, {}});
        partition = std::make_unique<SCBParitition>(store(), pane, database, true);
        partition->BuildAllElements();
    }
    textkit::TextStore& store() { return database.GetSrcTextStore(); }

    Elements ElementRanges() const
    {
        Elements ranges;
        for (const auto& element : partition->GetElements())
            ranges.emplace_back(element->GetStart(), element->GetEnd());
        return ranges;
    }

    // The text with its sentence ranges and elements, for the messages of failures.
    std::string Shown()
    {
        std::string shown;
        // Line feeds and NULs are written as escapes so that they can be seen in the message;
        // other characters are cut to one byte, which is enough for the ASCII texts used here.
        for (const char16_t c : store().GetText())
            shown += c == u'\n' ? std::string("\\n") : c == 0 ? std::string("\\0") : std::string(1, static_cast<char>(c));
        shown += " sentences";
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            shown += " " + std::to_string(sentence.SrcMarker().GetStart()) + ".." +
                     std::to_string(sentence.SrcMarker().GetEnd()) + "/" +
                     std::to_string(sentence.CountSrcLeadingWhiteSpace());
        }
        shown += " elements";
        for (const auto& [start, end] : ElementRanges())
            shown += " " + std::to_string(start) + ".." + std::to_string(end);
        return shown;
    }

    // The four invariants over the whole text, as a message naming the first one broken.
    std::string Broken()
    {
        const textkit::TextStore& text = database.GetSrcTextStore();
        const std::size_t length = text.GetLength();
        const Elements ranges = ElementRanges();
        // Indexed by end position: the last element ends at length + 1, which takes length + 2
        // entries.
        std::vector<bool> isEnd(length + 2, false);
        std::size_t expectedStart = 0;
        for (const auto& [start, end] : ranges) {
            // Each element must start where the one before it ended and hold at least one
            // position: 0..5 and 5..11 pass, while 0..5 and 6..11 leave a hole at 5.
            if (start != expectedStart || end <= start)
                return "elements do not tile the text at " + std::to_string(start);
            expectedStart = end;
            isEnd[end] = true;
        }
        if (expectedStart != length + 1)
            return "the last element does not end one past the text";
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            const std::size_t start = sentence.SrcMarker().GetStart();
            const std::size_t end = sentence.SrcMarker().GetEnd();
            // An empty range ends where the one before it ends, or at the text's start.
            if (end > start && !isEnd[end])
                return "sentence " + std::to_string(i) + " does not end an element";
            // Line feeds in leading white space make no cut, so the search starts at the content:
            // for "\n\nTwo." at 5..12 it starts at 7. The limit to end leaves nothing to search in
            // a sentence of white space only.
            const std::size_t content = std::min(start + sentence.CountSrcLeadingWhiteSpace(), end);
            // The last sentence's range reaches one past the text, where there is no character to
            // compare.
            for (std::size_t p = content; p < end && p < length; ++p) {
                if (text.GetCharAt(p) == u'\n' && !isEnd[p + 1])
                    return "no element ends after the line feed at " + std::to_string(p);
            }
        }
        // Now the other direction: each end needs a cause, which is the end of the sentence
        // holding the element's last position, a line feed just before it, or the end of the whole
        // text. This finds cuts left behind after an edit has joined two lines.
        for (const auto& [start, end] : ranges) {
            const bool sentenceEnd = database.GetSentence(partition->SentenceAt(end - 1 <= length ? end - 1 : length))
                                         .SrcMarker()
                                         .GetEnd() == end;
            const bool afterLineFeed = end <= length && text.GetCharAt(end - 1) == u'\n';
            if (!sentenceEnd && !afterLineFeed && end != length + 1)
                return "the element " + std::to_string(start) + ".." + std::to_string(end) + " ends inside a line";
            // A sentence of white space only is all leading white space; its end still ends
            // an element.
            const SentenceInfo& sentence = database.GetSentence(partition->SentenceAt(start));
            const std::size_t content = sentence.SrcMarker().GetStart() + sentence.CountSrcLeadingWhiteSpace();
            // An element ending at or before its sentence's content would hold white space alone.
            // With the content at 7, an element 5..6 is refused and 5..12 accepted.
            if (content >= end && content < sentence.SrcMarker().GetEnd())
                return "the element " + std::to_string(start) + ".." + std::to_string(end) +
                       " lies in leading white space";
        }
        return "";
    }

    TestRegistry registry;
    SentenceDatabase database;
    FakePane pane;
    // Declared last and so destroyed first, before the pane and the database it was built on.
    std::unique_ptr<SCBParitition> partition;
};

TEST_F(Partition, ALineFeedInsideASentenceMakesTwoElementsEndingAtTheSentencesEnd)
{
    Build({u"One\ntwo.", u" Three."});
    // "One\ntwo.\0 Three." with the last element one past the text.
    EXPECT_EQ(ElementRanges(), (Elements{{0, 4}, {4, 9}, {9, 17}}));
    EXPECT_EQ(database.GetSentence(0).SrcMarker().GetEnd(), 9u);
    EXPECT_EQ(Broken(), "");
}

TEST_F(Partition, TwoSentencesOnOneLineAreTwoElements)
{
    Build({u"One.", u" Two."});
    EXPECT_EQ(ElementRanges(), (Elements{{0, 5}, {5, 11}}));
}

// The line feeds at 5 and 6 lie in the second sentence's leading white space and so make no cut.
TEST_F(Partition, WhiteSpaceBetweenSentencesBelongsToTheElementOfTheSentenceItPrecedes)
{
    Build({u"One.", u"\n\nTwo."});
    EXPECT_EQ(ElementRanges(), (Elements{{0, 5}, {5, 12}}));
    EXPECT_EQ(Broken(), "");
}

TEST_F(Partition, TypingALineFeedInsideASentenceSplitsItsElementAndDeletingItJoinsThemAgain)
{
    Build({u"One two.", u" Three."});
    ASSERT_EQ(ElementRanges(), (Elements{{0, 9}, {9, 17}}));

    // The line feed lands at 4, so the first element now ends at 5, and the old ends 9 and 17 move
    // on by one.
    store().Replace(4, 4, u"\n");
    EXPECT_EQ(ElementRanges(), (Elements{{0, 5}, {5, 10}, {10, 18}}));
    EXPECT_EQ(Broken(), "");

    store().Replace(4, 5, u"");
    EXPECT_EQ(ElementRanges(), (Elements{{0, 9}, {9, 17}}));
    EXPECT_EQ(Broken(), "");
}

TEST_F(Partition, PastedLinesAreCutAtEachLineFeed)
{
    Build({u"One.", u" Two."});
    // The text becomes "Ona\nb\nce.\0 Two.": the line feeds at 3 and 5 give the ends 4 and 6, and
    // the NUL at 9 gives 10.
    store().Replace(2, 2, u"a\nb\nc");
    EXPECT_EQ(ElementRanges(), (Elements{{0, 4}, {4, 6}, {6, 10}, {10, 16}}));
    EXPECT_EQ(Broken(), "");
}

// A window top, a range to refresh and the number of redraws expected. A range is near when it
// ends at or after the top and does not start too far below it: 4000 below is within reach, 5000
// is not. The ranges may lie beyond the text, which is only "One.".
struct RefreshCase {
    const char* name;
    std::size_t top;
    std::size_t from;
    std::size_t to;
    int refreshes;
};

// googletest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const RefreshCase& c, std::ostream* out)
{
    *out << c.name;
}

class Refreshing : public Partition, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refreshing, HappensOnlyForRangesNearTheWindow)
{
    const RefreshCase& c = GetParam();
    Build({u"One."});
    pane.refreshes = 0;
    pane.top = c.top;
    partition->RefreshRange(c.from, c.to);
    EXPECT_EQ(pane.refreshes, c.refreshes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refreshing,
                         ::testing::Values(RefreshCase{"AtTheTop", 0, 0, 10, 1},
                                           RefreshCase{"WithinReach", 0, 3999, 4500, 1},
                                           RefreshCase{"AtTheReach", 0, 4000, 4500, 1},
                                           RefreshCase{"FiveThousandBelow", 0, 5000, 6000, 0},
                                           RefreshCase{"EndingAtTheTop", 100, 0, 100, 1},
                                           RefreshCase{"AboveTheTop", 100, 0, 99, 0},
                                           RefreshCase{"FiveThousandBelowALaterTop", 1000, 6000, 6001, 0}),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// The range at 9000 is too far below the top at 0 to cause a redraw by itself. Asked for inside a
// refresh it does, which makes two.
TEST_F(Partition, ARefreshAskedForDuringARefreshRedrawsAtOnce)
{
    Build({u"One."});
    pane.refreshes = 0;
    pane.onRefresh = [this] {
        pane.onRefresh = nullptr;
        partition->RefreshRange(9000, 9001);
    };
    partition->RefreshRange(0, 1);
    EXPECT_EQ(pane.refreshes, 2);
}

// After the exception the partition must no longer count itself as refreshing. If it did, the far
// range would redraw at once, as in the test above, and the count would be 1.
TEST_F(Partition, AFailedRefreshLeavesThePartitionReady)
{
    Build({u"One."});
    pane.onRefresh = [] { throw std::runtime_error("no window"); };
    EXPECT_THROW(partition->RefreshRange(0, 1), std::runtime_error);
    pane.onRefresh = nullptr;
    pane.refreshes = 0;
    partition->RefreshRange(9000, 9001);
    EXPECT_EQ(pane.refreshes, 0);
}

// Sentence 1 covers the elements 5..10 and 10..17, so it is reported twice. Position 20 lies in
// 17..25, so typing there has to report sentence 2 first; further reports are allowed.
TEST_F(Partition, DroppedRowsRepadTheirSentenceAndRefreshingASentenceDropsEachOfItsElements)
{
    Build({u"One.", u" Two\nlines.", u" Three."});
    ASSERT_EQ(ElementRanges(), (Elements{{0, 5}, {5, 10}, {10, 17}, {17, 25}}));
    pane.invalidated.clear();
    partition->RefreshSentence(1);
    EXPECT_EQ(pane.invalidated, (std::vector<std::size_t>{1, 1}));

    pane.invalidated.clear();
    store().Replace(20, 20, u"x");
    ASSERT_FALSE(pane.invalidated.empty());
    EXPECT_EQ(pane.invalidated.front(), 2u);
}

TEST_F(Partition, APaneWithAnotherPartitionIsRefused)
{
    textkit::TextStore text;
    textkit::WordWrappedTextInteractor view;
    view.SpecifyTextStore(&text);
    EXPECT_THROW(SCBParitition::Of(view), std::logic_error);
    view.SpecifyTextStore(nullptr);
}

TEST_F(Partition, APanesOwnPartitionIsFound)
{
    Build({u"One."});
    textkit::WordWrappedTextInteractor view;
    view.SpecifyTextStore(&store());
    // Ownership leaves the fixture here: its partition is null from now on, so ElementRanges,
    // Shown and Broken may not be called any more.
    std::shared_ptr<SCBParitition> shared(partition.release());
    view.SetPartition(shared);
    EXPECT_EQ(&SCBParitition::Of(view), shared.get());
    view.SpecifyTextStore(nullptr);
}

// Random insertions and deletions of line feeds, sentence ends, white space and letters;
// the four invariants hold after each.
class RandomEdits : public Partition, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomEdits, KeepTheFourInvariants)
{
    Build({u"The first one.", u" A second\nwith a line feed.", u"\n\n  Third.", u"", u" Last."});
    ASSERT_EQ(Broken(), "");
    // A seed repeats its edits only with the same standard library: the standard fixes the output
    // of mt19937 but not that of uniform_int_distribution.
    std::mt19937 random(GetParam());
    // The s suffix keeps the NULs; without it, u"\0" would be converted to an empty string.
    const std::u16string pieces[] = {u"\n", u"\0"s, u" ", u"\t", u"a", u"b c", u"\n\n", u" \n ", u"x\0y"s, u"\r\n"};
    for (int step = 0; step < 600; ++step) {
        const std::size_t length = store().GetLength();
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, length)(random);
        // About a third of the steps delete one to four characters, cut off at the text's end, so
        // a deletion starting at the end removes nothing. An empty text gets insertions only.
        const bool deletion = length > 0 && random() % 3 == 0;
        const std::size_t to = deletion ? std::min(length, from + 1 + random() % 4) : from;
        const std::u16string inserted = deletion ? u"" : pieces[random() % std::size(pieces)];
        const std::string before = Shown();
        store().Replace(from, to, inserted);
        ASSERT_EQ(Broken(), "") << "after step " << step << ": " << before << " with " << from << ".." << to
                                << " replaced by " << inserted.size() << " characters gives " << Shown();
    }
}

// Range leaves out its upper end, so the seeds are 1 to 40, which makes 24000 edits in all.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, ::testing::Range(1u, 41u));

} // namespace
} // namespace editor::testing
