/*
 * Rebuilds part-of-speech markers over a small sentence database and compares the set's own list
 * with the markers found in the source text store. Both views are needed, since a marker dropped
 * from the list could still be left in the store. The fixture wires database, partition and pane
 * together, and the tests then vary the selection, the setting mode, the highlighted word and the
 * partition. Positions given to settings count from their sentence, while those of markers and
 * highlights count from the start of the store.
 */
#include "editor/views/POSMarkers.h"
#include "editor/views/SCBParitition.h"
#include "editor/views/TAHilightStyleMarker.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/SentenceSelection.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Ranges = std::vector<textkit::TextRange>;

// Fills the partition's need for a pane with calls that do nothing, so that building the elements
// depends on the database alone.
class QuietPane : public SCBParititionPane {
public:
    void RefreshPane() override {}
    std::size_t GetPaneTopPosition() const override { return 0; }
    void InvalidateSentenceLayout(std::size_t) override {}
};

// Three sentences whose middle one, " the big dogs bark" (source range 7..25, the
// part-of-speech offsets counted from 7), has a noun phrase with a noun inside.
class POSMarkerSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first source has six characters and one separator follows it, which is why the
        // second sentence starts at 7. The third starts at 26.
        for (const std::u16string source : {u"A cat.", u" the big dogs bark", u" Birds sing."})
            database.AppendSentence({source, u"t", {}, {}});
        // Each setting is a start and a length. {1, 12} covers "the big dogs", 8..20 in the store,
        // and {5, 8} covers "big dogs", 12..20, so both end at the same place.
        database.GetSentence(1).SetPOSSettings({{1, 12, u"Noun Phrase"}, {5, 8, u"Noun"}});
        pane.SpecifyTextStore(&database.GetSrcTextStore());
        auto partition = std::make_shared<SCBParitition>(database.GetSrcTextStore(), quiet, database, true);
        partition->BuildAllElements();
        pane.SetPartition(partition);
        pane.resize(400, 100);
    }
    // Takes the markers out while the pane and the database's store still exist.
    void TearDown() override { markers.reset(); }

    // Gives the ranges in the set's order, and on the way checks that every marker names the
    // source store as its own.
    Ranges MarkerRanges()
    {
        Ranges ranges;
        for (const auto& marker : markers->GetMarkers()) {
            EXPECT_EQ(marker->GetTextStore(), &database.GetSrcTextStore());
            ranges.push_back({marker->GetStart(), marker->GetEnd()});
        }
        return ranges;
    }
    // Asks the store and not the set. The cast passes over markers of other types in the same
    // store, and the range runs one past the text to take in its end position.
    std::size_t MarkersInStore()
    {
        const textkit::TextStore& store = database.GetSrcTextStore();
        std::size_t count = 0;
        for (const textkit::Marker* marker : store.CollectMarkersInRange(0, store.GetLength() + 1))
            count += dynamic_cast<const TAPOSStyleMarker*>(marker) != nullptr ? 1 : 0;
        return count;
    }
    // A caret at offset 3 of one sentence: the last value is the number of selected sentences, and
    // the equal offsets select no text.
    static SentenceSelection Caret(std::uint32_t sentence, std::int32_t side = eSelectionSource)
    {
        return {side, sentence, 3, 3, 1};
    }

    // Members are destroyed from the last to the first, so the order matters: the markers go
    // before their pane, and the pane before the database whose store it shows.
    TestRegistry registry;
    SentenceDatabase database;
    QuietPane quiet;
    textkit::WordWrappedTextInteractor pane;
    std::unique_ptr<POSMarkers> markers = std::make_unique<POSMarkers>(pane);
};

TEST_F(POSMarkerSet, MarksTheSettingsOfTheSelectedSentenceFromEitherSide)
{
    // The second pass rebuilds over the markers of the first. A count of 2 and not 4 shows that
    // the old ones are replaced, and the ranges stay in the source even for a selection in the
    // translation.
    for (const std::int32_t side : {eSelectionSource, eSelectionTranslation}) {
        markers->Rebuild(true, Caret(1, side), database, std::nullopt);
        EXPECT_EQ(MarkerRanges(), (Ranges{{8, 12}, {12, 20}})) << side;
        EXPECT_EQ(MarkersInStore(), 2u);
        ASSERT_EQ(markers->GetMarkers().size(), 2u);
        // The runs are cut where the set of settings changes: 8..12 lies in the noun phrase alone,
        // 12..20 in both the phrase and the noun, hence two layers.
        EXPECT_EQ(markers->GetMarkers()[0]->GetLayers()[0].label, u"(np)");
        EXPECT_EQ(markers->GetMarkers()[1]->GetLayers().size(), 2u);
    }
}

struct NoMarkerCase {
    const char* name;
    bool settingMode;
    SentenceSelection selection;
};

void PrintTo(const NoMarkerCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoMarkers : public POSMarkerSet, public ::testing::WithParamInterface<NoMarkerCase> {};

TEST_P(NoMarkers, AreLeftAndThoseBeforeGo)
{
    // Starts from two markers, so that an empty result proves removal and not just that nothing
    // was made.
    markers->Rebuild(true, Caret(1), database, std::nullopt);
    ASSERT_EQ(MarkersInStore(), 2u);
    markers->Rebuild(GetParam().settingMode, GetParam().selection, database, std::nullopt);
    EXPECT_TRUE(markers->GetMarkers().empty());
    EXPECT_EQ(MarkersInStore(), 0u);
}

// Each case differs from the caret that does get markers in one value only. Offsets of -1 select
// whole sentences, and sentence 3 is one past the last index, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoMarkers,
    ::testing::Values(NoMarkerCase{"OutsideSettingMode", false, {eSelectionSource, 1, 3, 3, 1}},
                      NoMarkerCase{"SeveralSentences", true, {eSelectionSource, 1, 3, 3, 2}},
                      NoMarkerCase{"WholeSentences", true, {eSelectionSource, 1, -1, -1, 1}},
                      NoMarkerCase{"NoSide", true, {eSelectionNone, 1, 3, 3, 1}},
                      NoMarkerCase{"ASentenceWithoutSettings", true, {eSelectionSource, 2, 3, 3, 1}},
                      NoMarkerCase{"ASentenceBeyondTheDocument", true, {eSelectionSource, 3, 3, 3, 1}}),
    [](const ::testing::TestParamInfo<NoMarkerCase>& info) { return std::string(info.param.name); });

TEST_F(POSMarkerSet, TheHighlightedWordCutsTheRunsAndKeepsItsColour)
{
    // The highlight 12..15 is "big". It cuts the run 12..20 at 15, and only the piece under it
    // gets a text colour of its own.
    markers->Rebuild(true, Caret(1), database, textkit::TextRange{12, 15});
    EXPECT_EQ(MarkerRanges(), (Ranges{{8, 12}, {12, 15}, {15, 20}}));
    const auto& made = markers->GetMarkers();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(made[1]->GetFontSpecification().textColorSpecified);
    EXPECT_EQ(made[1]->GetFontSpecification().font.textColor, WordHilightStyleMarker::kRed);
    EXPECT_FALSE(made[0]->GetFontSpecification().textColorSpecified);
    EXPECT_FALSE(made[2]->GetFontSpecification().textColorSpecified);
}

TEST_F(POSMarkerSet, AHighlightInAnEarlierSentenceIsLeftOut)
{
    // The range 2..5 is "cat" in the first sentence, ahead of the first marker at 8, so it neither
    // cuts a run nor adds one.
    markers->Rebuild(true, Caret(1), database, textkit::TextRange{2, 5});
    EXPECT_EQ(MarkerRanges(), (Ranges{{8, 12}, {12, 20}}));
}

TEST_F(POSMarkerSet, MarkersLeaveTheStoreWithTheSet)
{
    markers->Rebuild(true, Caret(1), database, std::nullopt);
    // The store hands out plain pointers to its markers, so a set that went without removing them
    // would leave it pointing at freed objects.
    markers.reset();
    EXPECT_EQ(MarkersInStore(), 0u);
}

TEST_F(POSMarkerSet, APaneWithoutTheSentencePartitionCannotHaveMarkers)
{
    pane.SetPartition(nullptr);
    // The second sentence has settings to place and therefore needs the partition. The failure is
    // an exception and not an empty set.
    EXPECT_THROW(markers->Rebuild(true, Caret(1), database, std::nullopt), std::logic_error);
    markers->Rebuild(true, Caret(2), database, std::nullopt);
    EXPECT_TRUE(markers->GetMarkers().empty()) << "a sentence without settings needs no partition";
}

} // namespace
} // namespace editor::testing
