/*
 * Checks how amounts, numbers, times, months, years and weekdays let a sentence match a stored one
 * that differs only in them. AlignPlaceables must give pairs of a stored form and the sentence's
 * form, and MatchWithPlaceables must carry the sentence's forms into the entry's first target. The
 * Japanese expectations are written as UTF-16 and turned into Shift-JIS, so the comparisons are
 * made on bytes.
 */
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/Placeables.h"
#include "engine/enja/tma/TBEMatcher.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

using namespace enja;
using namespace enja::test;

namespace {

// Shift-JIS bytes of a text written in the test as UTF-16.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

} // namespace

TEST(Placeables, AmountsTimesMonthsAndWeekdaysGiveTheirPairs)
{
    struct Case {
        const char* name;
        std::string sentence;
        std::string stored;
        PlaceablePairs pairs;
    };
    // In a pair the stored sentence's form comes first and its replacement second. For the amount,
    // both the full-width and the single-byte 30 lead to a full-width 25, while English names are
    // paired with English names. The longer time form with the minute character is listed ahead of
    // the shorter form it contains.
    const Case cases[] = {
        {"amount", "IT COSTS $25.", "IT COSTS $30.", {{Sjis(u"３０"), Sjis(u"２５")}, {"30", Sjis(u"２５")}}},
        {"time", "WE MEET AT 9:45", "WE MEET AT 10:30",
         {{Sjis(u"１０：３０分"), Sjis(u"９：４５分")},
          {Sjis(u"10：30分"), Sjis(u"９：４５分")},
          {Sjis(u"１０：３０"), Sjis(u"９：４５")},
          {"10:30", Sjis(u"９：４５")}}},
        {"hour against a time", "AT 10", "AT 10:30",
         {{Sjis(u"１０：３０分"), Sjis(u"１０時")},
          {Sjis(u"10：30分"), Sjis(u"１０時")},
          {Sjis(u"１０：３０"), Sjis(u"１０")},
          {"10:30", Sjis(u"１０")}}},
        {"weekday", "SEE YOU MONDAY", "SEE YOU FRIDAY", {{Sjis(u"金曜日"), Sjis(u"月曜日")}, {"Friday", "Monday"}}},
        {"abbreviated month", "DUE JAN. 2020", "DUE MARCH 2019",
         {{Sjis(u"３月"), Sjis(u"１月")}, {Sjis(u"3月"), Sjis(u"１月")}, {"March", "Jan."},
          {Sjis(u"２０１９"), Sjis(u"２０２０")}, {"2019", Sjis(u"２０２０")}}},
        {"names as prefixes", "MAYBE SO", "MAYOR SO", {{Sjis(u"５月"), Sjis(u"５月")}, {Sjis(u"5月"), Sjis(u"５月")}, {"May", "May"}}},
    };
    for (const Case& c : cases) {
        // A fresh matcher for each case keeps the scores of one case out of the next.
        TBEMatcher matcher;
        PlaceablePairs pairs;
        EXPECT_TRUE(AlignPlaceables(matcher, c.sentence, c.stored, pairs)) << c.name;
        EXPECT_EQ(pairs, c.pairs) << c.name;
        // The score is a full 100 although the placeables differ, since all the other words agree.
        EXPECT_EQ(matcher.BestScore(), 100u) << c.name;
    }
}

TEST(Placeables, AlignmentFailsWithoutAPlaceableOrWithOtherWords)
{
    // The sentence comes first, the stored text second. Even equal sentences fail when they hold
    // no placeable; the others fail on an extra word at either end, a different word or an empty
    // sentence.
    const std::pair<const char*, const char*> cases[] = {
        {"THE CAT SAT", "THE CAT SAT"},
        {"IT COSTS $25. NOW", "IT COSTS $30."},
        {"IT COSTS $25.", "IT COSTS $30. NOW"},
        {"IT WAS $25.", "IT COSTS $30."},
        {"", "IT COSTS $30."},
    };
    for (const auto& [sentence, stored] : cases) {
        TBEMatcher matcher;
        PlaceablePairs pairs;
        EXPECT_FALSE(AlignPlaceables(matcher, sentence, stored, pairs)) << sentence;
        EXPECT_TRUE(matcher.Scores().empty());
    }
}

TEST(Placeables, TheTargetGetsTheSentencesPlaceables)
{
    struct Case {
        const char* name;
        std::string sentence;
        std::string source;
        std::string target;
        std::string expected;
    };
    // The last case shows where a digit may be replaced: the 3 inside 131 has digits on both sides
    // and stays, while the 3 in 13 and in 31 has a digit on one side only and becomes a full-width
    // 5.
    const Case cases[] = {
        {"amount in single-byte digits", "It costs $25.", "It costs $30.", Sjis(u"30ドルです。"), Sjis(u"２５ドルです。")},
        {"amount in full-width digits", "It costs $25.", "It costs $30.", Sjis(u"３０ドル"), Sjis(u"２５ドル")},
        {"time", "We meet at 9:45", "We meet at 10:30", Sjis(u"１０：３０分と10:30と１０：３０"),
         Sjis(u"９：４５分と９：４５と９：４５")},
        {"weekday", "See you Monday", "See you Friday", Sjis(u"金曜日 Friday"), Sjis(u"月曜日 Monday")},
        {"month and year", "Due Jan. 2020", "Due March 2019", Sjis(u"2019年3月 March"), Sjis(u"２０２０年１月 Jan.")},
        {"prefix month", "Maybe so", "Mayor so", Sjis(u"5月"), Sjis(u"５月")},
        {"digits on both sides", "Take 5 now", "Take 3 now", Sjis(u"131と3と13と31"), Sjis(u"131と５と1５と５1")},
    };
    for (const Case& c : cases) {
        TBEMatcher matcher;
        // The second and third targets start with text, so the checks below show that a match by
        // the first target empties them.
        TBEEntry entry = MakeEntry(c.source, c.target, "other", "third");
        ASSERT_TRUE(MatchWithPlaceables(matcher, NormalisedText(c.sentence, true), entry, kKindFirstTarget)) << c.name;
        EXPECT_EQ(entry.targets[0], c.expected) << c.name;
        EXPECT_EQ(entry.targets[1], "") << c.name;
        EXPECT_EQ(entry.targets[2], "") << c.name;
    }
}

TEST(Placeables, FormsLongerThanTheirFieldAreOrdinaryWords)
{
    const std::string digits(300, '7');
    TBEMatcher matcher;
    PlaceablePairs pairs;
    EXPECT_FALSE(PlaceNumber(digits, digits, pairs));
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(AlignPlaceables(matcher, "COST " + digits, "COST " + digits, pairs));
    // The 300 digits now align as an ordinary equal word and the weekday is the placeable, so the
    // two pairs are those of the weekday alone.
    EXPECT_TRUE(AlignPlaceables(matcher, "COST " + digits + " ON MONDAY", "COST " + digits + " ON FRIDAY", pairs));
    EXPECT_EQ(pairs.size(), 2u);
    // 65536 bytes is one more than a 16-bit length can count.
    EXPECT_FALSE(AlignPlaceables(matcher, std::string(65536, 'A'), "A", pairs));
}

TEST(Placeables, FullWidthFormsOfDigitsPercentAndColon)
{
    std::string wide;
    // The letter has no full-width form here and must add nothing to the output.
    for (char c : std::string("09%:a"))
        ToFullWidth(c, wide);
    EXPECT_EQ(wide, Sjis(u"０９％："));
    EXPECT_TRUE(IsFullWidthDigit(Sjis(u"x９"), 1));
    EXPECT_FALSE(IsFullWidthDigit(Sjis(u"％"), 0));
    // A lead byte at the very end of the text has no second byte to look at, and the answer must
    // be false.
    EXPECT_FALSE(IsFullWidthDigit("\x82", 0));
}
