/*
 * Turns an English number with a scale word, such as "1.5 million", into Japanese digits grouped
 * by ten thousands. RewriteNumberScales walks a parse tree for a number node whose next word is a
 * scale word. The helpers tested first cover the steps: NumberScaleOfLabel recognises the scale,
 * ShiftDigits multiplies by a power of ten, InsertUnit places a unit, and RewriteScaledNumber
 * gives the whole text. When the scale has gone into the number, the text of the scale word
 * becomes empty so that it is not said twice.
 */
#include "engine/enja/core/generate/NumberScales.h"
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using test::FindNode;
using test::MakeNode;
using test::Sjis;

TEST(RewriteScaledNumber, GroupsDigitsByFourAndEmptiesTheScaleWord)
{
    struct Case {
        std::string headword;
        std::string numberText;
        NumberScale scale;
        std::string rewritten;
        // The expected return value: true when the number's text now carries the scale, so the
        // scale word must be emptied. It is true for "0" as well, though no unit is written there.
        bool scaleEmptied;
    };
    // Million and billion have no Japanese unit of their own. 1.5 million is 150 times ten
    // thousand, so the point moves two places and 万 follows; 3 billion is 30 times a hundred
    // million, so it moves one place and 億 follows. The rows with text "x" show that these digits
    // come from the headword. Trillion equals 兆, so the number only loses its separator and the
    // scale word stays. The 21-digit headword leaves everything as it was.
    const Case cases[] = {
        {"12345", Sjis(u8"１２３４５"), NumberScale::Thousand, Sjis(u8"１２３４万５千"), true},
        {"12,345", Sjis(u8"１２,３４、５"), NumberScale::Thousand, Sjis(u8"１２３４万５千"), true},
        {"10000", Sjis(u8"１００００"), NumberScale::Thousand, Sjis(u8"１０００万"), true},
        {"0", Sjis(u8"０"), NumberScale::Thousand, Sjis(u8"０"), true},
        {"3", Sjis(u8"３"), NumberScale::Thousand, Sjis(u8"３千"), true},
        {"123456789012", Sjis(u8"１２３４５６７８９０１２"), NumberScale::Thousand,
         Sjis(u8"１２３兆４５６７億８９０１万２千"), true},
        {"1.5", "1.5", NumberScale::Million, Sjis(u8"１５０万"), true},
        {"3", "3", NumberScale::Billion, Sjis(u8"３０億"), true},
        {"2.25", "2.25", NumberScale::Billion, Sjis(u8"２２.５億"), true},
        {"123456", "x", NumberScale::Million, Sjis(u8"１２３４億５６００万"), true},
        {"1,234,567", "x", NumberScale::Billion, Sjis(u8"１２３４兆５６７０億"), true},
        {"5,000", Sjis(u8"５、０００"), NumberScale::Trillion, Sjis(u8"５０００"), false},
        {"123456789012345678901", "1,2", NumberScale::Million, "1,2", false},
    };
    for (const Case& c : cases) {
        std::string number = c.numberText;
        EXPECT_EQ(RewriteScaledNumber(number, c.headword, c.scale), c.scaleEmptied) << c.headword;
        EXPECT_EQ(number, c.rewritten) << c.headword;
    }
}

TEST(ShiftDigits, MovesTheDecimalPointAndDropsLeadingZeros)
{
    // The second value is the number of places the point moves right, with zeros filling up: "1.5"
    // by 2 gives 150. A zero stays before a point, so "0.05" by 1 is 0.5 but by 2 is plain 5.
    // Commas are dropped, an empty headword counts as 0, and in "1.2.3" the first point is the one
    // that moves.
    const std::tuple<std::string_view, int, std::string> cases[] = {
        {"1.5", 2, Sjis(u8"１５０")},  {"2.25", 1, Sjis(u8"２２.５")}, {"0.05", 1, Sjis(u8"０.５")},
        {"0.05", 2, Sjis(u8"５")},     {"1,200", 1, Sjis(u8"１２０００")}, {"", 2, Sjis(u8"０")},
        {".75", 0, Sjis(u8"０.７５")}, {"1.2.3", 1, Sjis(u8"１２.３")},
    };
    for (const auto& [headword, k, shifted] : cases)
        EXPECT_EQ(ShiftDigits(headword, k), shifted) << headword << " " << k;
}

TEST(InsertUnit, AppendsTheUnitToTheRunThatEndsAtTheSplit)
{
    const std::string man = Sjis(u8"万");
    // The number in each row says how many digits stay to the right of the unit: 12345 with 1
    // splits into 1234 and 5. Digits here are two bytes wide, so in the last row one digit back
    // from the end of four bytes lands between 82 and 4F, and the text is left alone.
    const std::tuple<std::string, int, std::string> cases[] = {
        {Sjis(u8"１２３４５"), 1, Sjis(u8"１２３４万５")},
        {Sjis(u8"１２３４万５"), 0, Sjis(u8"１２３４万５万")},
        {Sjis(u8"１２３４５"), 5, Sjis(u8"１２３４５")},       // not below the digit count
        {Sjis(u8"００１２３"), 1, Sjis(u8"１２万３")},          // leading zeros of the run go
        {Sjis(u8"１００００"), 4, Sjis(u8"１万００００")},
        {Sjis(u8"１万００００"), 0, Sjis(u8"１万")},            // an all-zero run is dropped
        {Sjis(u8"００"), 0, Sjis(u8"００")},                    // unless it is the whole head
        {Sjis(u8"００.５"), 0, Sjis(u8"０.５万")},              // the zero before "." stays
        {Sjis(u8"１２３４.５"), 1, Sjis(u8"１２３万４.５")},    // counted in the integer part
        {"abc", 0, "abc"},                                      // no digits end the head
        {"a\x82\x4F" "b", 1, "a\x82\x4F" "b"},                // a split inside a character
    };
    for (const auto& [text, g, result] : cases)
        EXPECT_EQ(InsertUnit(text, g, man), result) << g;
}

TEST(NumberScaleOfLabel, KnowsTheFourScalesWithOrWithoutHash)
{
    // One leading "#" is accepted, but not two, and plain NUMBER names no scale.
    const std::pair<std::string_view, std::optional<NumberScale>> cases[] = {
        {"NUMBER1000", NumberScale::Thousand},         {"#NUMBER1000", NumberScale::Thousand},
        {"NUMBER_MILLION", NumberScale::Million},      {"#NUMBER_MILLION", NumberScale::Million},
        {"NUMBER_BILLION", NumberScale::Billion},      {"#NUMBER_BILLION", NumberScale::Billion},
        {"NUMBER_TRILLION", NumberScale::Trillion},    {"#NUMBER_TRILLION", NumberScale::Trillion},
        {"NUMBER", std::nullopt},                      {"##NUMBER1000", std::nullopt},
    };
    for (const auto& [label, scale] : cases)
        EXPECT_EQ(NumberScaleOfLabel(label), scale) << label;
}

// A number followed by a scale word in trees of several shapes: the texts of the number
// (id 1) and of the scale word (id 2) afterwards.
class NumberScalePass : public ::testing::Test {
protected:
    // The optional is dereferenced unchecked, so the label has to exist in the grammar tables.
    int Kind(const char* name) const { return *GrammarTables().CategoryCode(name); }

    // Builds a word node with a sense. The pass needs the sense to reach the headword, which can
    // differ from the node's Japanese text. Passing nullopt leaves the node without a text, which
    // is not the same as an empty one.
    ParseNode* Sensed(int kind, WORD id, std::string_view headword, std::optional<std::string> text)
    {
        ParseNode* node = MakeNode(kind, id);
        const Entry_EX entry = dictionary_.AddEntry(headword);
        node->sense = std::make_unique<NodeSense>(NodeSense{entry, 0, 0, entry.AddFinePOS(), 0});
        node->japaneseText = std::move(text);
        return node;
    }

    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
};

TEST_F(NumberScalePass, RewritesANumberAndTheScaleWordThatFollowsIt)
{
    const int number = 15;
    const int phrase = Kind("NP");
    const int gone = Kind("GONE");
    struct Case {
        const char* name;
        // A function rather than a finished tree, so that each tree is built in the loop just
        // before its use and freed there.
        std::function<ParseNode*()> tree;
        std::optional<std::string> numberText;
        std::optional<std::string> scaleText;
    };
    // The scale word need not be a sibling of the number. It may be the first word inside the next
    // phrase, or follow the phrase that holds the number, and a GONE node between them does not
    // count. A real word between them, a hyphen in the headword or a headword of more than 20
    // characters stops the rewrite, and both texts stay. A scale word that had no text ends with
    // an empty one.
    const Case cases[] = {
        {"sibling",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "1.5", "1.5"), Sensed(Kind("NUMBER_MILLION"), 2, "million", "hyakumaN")});
            },
            Sjis(u8"１５０万"), ""},
        {"inside the next phrase",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "12345", Sjis(u8"１２３４５")),
                        MakeNode(phrase, 3, {Sensed(Kind("#NUMBER1000"), 2, "thousand", "seN")})});
            },
            Sjis(u8"１２３４万５千"), ""},
        {"number inside a phrase, a dropped node passed over",
            [&] {
                return MakeNode(phrase, 0,
                    {MakeNode(phrase, 3, {Sensed(number, 1, "3", "3")}), MakeNode(gone, 4),
                        Sensed(Kind("NUMBER_BILLION"), 2, "billion", "zyuUokU")});
            },
            Sjis(u8"３０億"), ""},
        {"trillion keeps the scale text",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "5,000", Sjis(u8"５、０００")),
                        Sensed(Kind("NUMBER_TRILLION"), 2, "trillion", "tyoU")});
            },
            Sjis(u8"５０００"), "tyoU"},
        {"a headword with a hyphen is no number",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "1-2", "1-2"), Sensed(Kind("NUMBER_MILLION"), 2, "million", "hyakumaN")});
            },
            "1-2", "hyakumaN"},
        {"a scale label without a sense is no scale word",
            [&] {
                // Made with MakeNode and not Sensed, so the label is right but there is no sense.
                ParseNode* scale = MakeNode(Kind("NUMBER_MILLION"), 2);
                scale->japaneseText = "hyakumaN";
                return MakeNode(phrase, 0, {Sensed(number, 1, "2", "2"), scale});
            },
            "2", "hyakumaN"},
        {"another word between",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "2", "2"), Sensed(Kind("N"), 3, "big", "ookii"),
                        Sensed(Kind("NUMBER_MILLION"), 2, "million", "hyakumaN")});
            },
            "2", "hyakumaN"},
        {"a headword over 20 characters",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, std::string(21, '1'), "1,1"), Sensed(Kind("NUMBER1000"), 2, "thousand", "seN")});
            },
            "1,1", "seN"},
        {"a scale word without a text",
            [&] {
                return MakeNode(phrase, 0,
                    {Sensed(number, 1, "4", Sjis(u8"４")), Sensed(Kind("NUMBER1000"), 2, "thousand", std::nullopt)});
            },
            Sjis(u8"４千"), ""},
    };
    for (const Case& c : cases) {
        ParseNode* root = c.tree();
        RewriteNumberScales(root);
        EXPECT_EQ(FindNode(root, 1)->japaneseText, c.numberText) << c.name;
        EXPECT_EQ(FindNode(root, 2)->japaneseText, c.scaleText) << c.name;
        // The pass changes texts in place and leaves the nodes to the caller, who frees the whole
        // tree through its root.
        FreeChain(root);
    }
}

} // namespace
} // namespace enja
