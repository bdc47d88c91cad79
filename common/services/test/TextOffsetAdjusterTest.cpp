/*
 * Checks how text ranges follow edits to the text they refer to, first through the range
 * arithmetic alone and then through the line-end conversions that report such edits. A conversion
 * calls AdjustForInsertion on the adjuster it is given for each character it adds or drops. The
 * tests pass either an adjuster that records those calls or one that moves real ranges, so both
 * the reports and their effect are pinned down.
 */
#include "common/services/DictSourceEntry.h"
#include "common/services/LineEnds.h"
#include "common/services/TextOffsetAdjuster.h"

#include <gtest/gtest.h>

#include <vector>

using namespace client;

namespace {

// A count of minus one in unsigned form: adding it wraps round and subtracts one, as in 5 +
// 0xFFFFFFFF = 4.
constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;

// Records every report it is given.
class RecordingAdjuster : public TextOffsetAdjuster {
public:
    // The defaulted comparison lets a whole list of reports be checked at once, order included.
    struct Report {
        std::uint32_t offset, count;
        bool grow;
        friend bool operator==(const Report&, const Report&) = default;
    };
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool grow) override
    {
        reports.push_back({offset, count, grow});
    }
    std::vector<Report> reports;
};

} // namespace

TEST(AdjustRangeForInsertion, MovesGrowsOrLeavesARange)
{
    struct Case {
        TextRange before;
        std::uint32_t offset, count;
        bool grow;
        TextRange after;
    };
    // A range {5, 3} covers 5, 6 and 7, and its end is 8. The removal offset is the position just
    // after the dropped character: offset 5 means that character 4 went, so the range moves to {4,
    // 3}, while offset 6 takes a character from inside and gives {5, 2}.
    const Case cases[] = {
        {{5, 3}, 8, 2, false, {5, 3}},       // insertion at the end: neither grows nor moves
        {{5, 3}, 6, 2, false, {5, 5}},       // inside
        {{5, 3}, 5, 1, true, {5, 4}},        // at the start, growing
        {{5, 3}, 5, 1, false, {6, 3}},       // at the start, moving
        {{5, 3}, 4, 2, false, {7, 3}},       // before
        {{5, 3}, 6, kRemoved, false, {5, 2}}, // removals
        {{5, 3}, 7, kRemoved, false, {5, 2}},
        {{5, 3}, 5, kRemoved, false, {4, 3}},
        {{5, 3}, 8, kRemoved, false, {5, 3}},
        {{5, 3}, 2, kRemoved, false, {4, 3}},
        {{7, 0}, 7, 3, true, {7, 3}},        // an insertion point
        {{7, 0}, 7, 3, false, {10, 0}},
        {{5, 1}, 5, kRemoved, false, {4, 1}}, // removals never empty a range
        {{5, 2}, 6, kRemoved, false, {5, 1}},
    };
    for (const Case& c : cases) {
        TextRange range = c.before;
        AdjustRangeForInsertion(range, c.offset, c.count, c.grow);
        // The cast prints a removal as -1 instead of a huge number.
        EXPECT_EQ(range, c.after) << c.before.start << "," << c.before.length << " at " << c.offset << " count "
                                  << static_cast<int>(c.count) << (c.grow ? " growing" : "");
    }
}

TEST(TextOffsetAdjuster, SubclassesMoveWhatTheyReferTo)
{
    TextRange ranges[] = {{0, 2}, {4, 1}};
    // The adjuster changes the caller's array in place. Position 1 is inside {0, 2}, which grows,
    // and before {4, 1}, which moves.
    TextOffsetAdjuster_TextRange({ranges, 2}).AdjustForInsertion(1, 1, false);
    EXPECT_EQ(ranges[0], (TextRange{0, 3}));
    EXPECT_EQ(ranges[1], (TextRange{5, 1}));

    std::vector<POSSettingEntry> settings{{{3, 2}, u"Noun"}};
    TextOffsetAdjuster_PosSetting(settings).AdjustForInsertion(0, 2, false);
    EXPECT_EQ(settings[0].range, (TextRange{5, 2}));

    std::vector<DictSourceEntry> entries{DictSourceEntry({2, 1}, {6, 1}, 1, 1, 1, 1)};
    // The flag picks the side: false moves the target ranges and leaves the source ranges alone,
    // true moves the source ranges.
    TextOffsetAdjuster_DictSourceInfo(entries, false).AdjustForInsertion(0, 1, false);
    EXPECT_EQ(entries[0].SourceRanges()[0], (TextRange{2, 1}));
    EXPECT_EQ(entries[0].TargetRanges()[0], (TextRange{7, 1}));
    TextOffsetAdjuster_DictSourceInfo(entries, true).AdjustForInsertion(0, 1, false);
    EXPECT_EQ(entries[0].SourceRanges()[0], (TextRange{3, 1}));
}

TEST(LineEnds, ToCRLFReportsEachInsertedCR)
{
    RecordingAdjuster recorder;
    EXPECT_EQ(ConvertLineEndsToCRLF(u"a\nb", recorder), u"a\r\nb");
    // The CR goes in at the LF's own position with grow set, so a range that starts at the LF
    // stretches to cover the pair instead of moving past the CR.
    EXPECT_EQ(recorder.reports, (std::vector<RecordingAdjuster::Report>{{1, 1, true}}));

    TextRange overLF{1, 1};
    TextOffsetAdjuster_TextRange adjuster(&overLF, 1);
    ConvertLineEndsToCRLF(u"a\nb", adjuster);
    EXPECT_EQ(overLF, (TextRange{1, 2}));

    TextRange lone{0, 1};
    TextOffsetAdjuster_TextRange loneAdjuster(&lone, 1);
    EXPECT_EQ(ConvertLineEndsToCRLF(u"\n", loneAdjuster), u"\r\n");
    EXPECT_EQ(lone, (TextRange{0, 2}));

    TextOffsetAdjuster none;
    // Each LF gets a CR without regard to the character before it, so text that already has CRLF
    // ends up with two CRs.
    EXPECT_EQ(ConvertLineEndsToCRLF(u"\r\n", none), u"\r\r\n");
    EXPECT_EQ(ConvertLineEndsToCRLF(u"", none), u"");
}

TEST(LineEnds, ToLFReportsEachRemovedCharacter)
{
    struct Case {
        std::u16string_view input, output;
        std::vector<RecordingAdjuster::Report> reports;
    };
    // Only a CR that is followed by LF is dropped and reported, at the offset of that LF. A lone
    // CR turns into LF, which keeps the length, so there is nothing to report.
    const Case cases[] = {
        {u"a\r\nb", u"a\nb", {{2, kRemoved, false}}},
        {u"a\rb", u"a\nb", {}},
        {u"\r\r\n", u"\n\n", {{2, kRemoved, false}}},
        {u"x\r", u"x\n", {}},
        {u"", u"", {}},
        {u"a\r\nb\rc", u"a\nb\nc", {{2, kRemoved, false}}},
    };
    for (const Case& c : cases) {
        RecordingAdjuster recorder;
        EXPECT_EQ(ConvertLineEndsToLF(c.input, recorder), c.output);
        EXPECT_EQ(recorder.reports, c.reports);
    }
}

TEST(LineEnds, RangesFollowACRLFPairBecomingOneLF)
{
    // These cover the whole pair, the LF alone and the "b" after it. The removal at offset 2
    // shortens the first and moves the other two back by one, so the first two end up equal.
    TextRange ranges[] = {{1, 2}, {2, 1}, {3, 1}};
    TextOffsetAdjuster_TextRange adjuster(ranges, 3);
    ConvertLineEndsToLF(u"a\r\nb", adjuster);
    EXPECT_EQ(ranges[0], (TextRange{1, 1}));
    EXPECT_EQ(ranges[1], (TextRange{1, 1}));
    EXPECT_EQ(ranges[2], (TextRange{2, 1}));
}

TEST(LineEnds, InPlaceFormsReplaceTheStringAndAcceptNull)
{
    TextOffsetAdjuster none;
    std::u16string text = u"a\nb";
    ConvertLineEndsToCRLFInPlace(&text, none);
    EXPECT_EQ(text, u"a\r\nb");
    ConvertLineEndsToLFInPlace(&text, none);
    EXPECT_EQ(text, u"a\nb");
    // There is no result to compare; the call only has to return.
    ConvertLineEndsToLFInPlace(nullptr, none);
}
