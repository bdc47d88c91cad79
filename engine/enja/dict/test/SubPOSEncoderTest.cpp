/*
 * Checks the encoder that packs up to three texts of a category into a block of 16-bit words. The
 * first word names the code set of each text, one hex digit per text from the top, and the sets'
 * own words follow in the same order. A set either gives each character position some bits, or, as
 * the free-feature set, stores the index of a whole name. Both depend on the installed grammar
 * tables, so the tests also swap tables with ScopedGrammarTables and check that the remembering
 * variant follows the change.
 */
#include "engine/enja/dict/SubPOSEncoder.h"

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace enja;

// The name must exist in the installed tables, since the result is dereferenced without a check.
int Category(const char* name) { return *GrammarTables().CategoryCode(name); }

EncodedSubPOS Encode(const char* category, std::string_view first, std::string_view second = {},
                     std::string_view third = {})
{
    // The block starts at zero, so words that receive no code compare as zero.
    EncodedSubPOS block{};
    EncodeSubPOSTexts(block, Category(category), SourceSubPOS::From(first, second, third));
    return block;
}

TEST(CodeSets, ChainTheirDescriptors)
{
    EXPECT_EQ(CodeSetAt(1).name, "XADJ");
    EXPECT_EQ(CodeSetAt(13).name, "XS");
    // Numbers outside the known sets give an empty descriptor with no positions and no words, so
    // callers need no range check of their own.
    EXPECT_EQ(CodeSetAt(0).positions, 0);
    EXPECT_EQ(CodeSetAt(14).words, 0);
    EXPECT_EQ(CodeSetAt(kFreeFeatureSet).words, 1);
    EXPECT_EQ(CodeSetAt(16).words, 0);
    EXPECT_EQ(CodeSetAt(-1).positions, 0);
    const int displayCounts[] = {24, 24, 5, 12, 24, 15, 15, 24, 4, 15, 6, 12, 1};
    for (int set = 1; set <= 13; ++set) {
        EXPECT_EQ(CodeSetAt(set).displayCount, displayCounts[set - 1]);
        // Each set's descriptors must begin where those of the set before it end, and set 13 must
        // end at the total count. A wrong position count in one set would shift all sets after it.
        const int next = set < 13 ? CodeSetAt(set + 1).firstDescriptor : kPositionDescriptorCount;
        EXPECT_EQ(CodeSetAt(set).firstDescriptor + CodeSetAt(set).positions, next) << CodeSetAt(set).name;
    }
}

TEST(CodeSets, ComeFromTheInstalledTables)
{
    std::vector<FeatureTypeRecord> types(BuiltInGrammarTables().featureTypes.begin(),
                                         BuiltInGrammarTables().featureTypes.end());
    // Changing one record and installing the tables must show at once in CodeSetAt, so descriptors
    // may not be kept from the tables that were installed before.
    types[3].wordCount = 2;
    types[3].name = {'X', 'Y', 'Z'};
    GrammarTableSet tables = BuiltInGrammarTables();
    tables.featureTypes = types;
    const test::ScopedGrammarTables installed(tables);
    EXPECT_EQ(CodeSetAt(3).name, "XYZ");
    EXPECT_EQ(CodeSetAt(3).words, 2);
}

TEST(FreeFeatures, BuiltInNamesHaveFixedIndexes)
{
    EXPECT_EQ(FreeFeatureIndex(kFreeFeatureBadValue), 0);
    EXPECT_EQ(FreeFeatureIndex("aboard"), 1);
    EXPECT_EQ(FreeFeatureIndex("about"), 2);
    EXPECT_EQ(FreeFeatureIndex("x_times"), 221);
    EXPECT_EQ(FreeFeatureName(221), "x_times");
    EXPECT_EQ(FreeFeatureName(-1), "");
}

TEST(FreeFeatures, ANewNameKeepsTheNextIndex)
{
    const int index = FreeFeatureIndex("never_seen_before");
    // Other tests in the same process may have registered names already, so the exact index is not
    // known, just that it lies beyond the built-in names.
    EXPECT_GE(index, static_cast<int>(BuiltInGrammarTables().atomNames.size()));
    EXPECT_EQ(FreeFeatureName(index), "never_seen_before");
    EXPECT_EQ(FreeFeatureName(index + 1), "");
    EXPECT_EQ(FreeFeatureIndex("never_seen_before"), index);
}

TEST(FreeFeatures, ThreadsAgreeOnIndexes)
{
    std::vector<std::thread> threads;
    // One list per thread, all made before the threads start, so no two threads write to the same
    // vector.
    std::vector<std::vector<int>> indexes(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &indexes] {
            for (int i = 0; i < 50; ++i) {
                // Each round adds the shared name first and the thread's own name second, so
                // shared indexes stand at the even places 2 * i and own ones at the odd places 2 *
                // i + 1.
                indexes[t].push_back(FreeFeatureIndex("shared_" + std::to_string(i)));
                indexes[t].push_back(FreeFeatureIndex("own_" + std::to_string(t) + "_" + std::to_string(i)));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<int> own;
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(indexes[t][2 * i], indexes[0][2 * i]);
            own.insert(indexes[t][2 * i + 1]);
        }
    }
    // Four threads with 50 names each make 200 different indexes; a smaller set would mean that
    // two names got the same one.
    EXPECT_EQ(own.size(), 200u);
}

TEST(EncodeSubPOSTexts, AnEmptyRowWithNoTextLeavesTheBlockZero)
{
    EXPECT_EQ(Encode("CONJ", ""), EncodedSubPOS{});
    EXPECT_EQ(Encode("<<BAD>>", ""), EncodedSubPOS{});
    EncodedSubPOS block{};
    // A category number the tables do not know leaves the block zero even when there is a text.
    EncodeSubPOSTexts(block, 99999, SourceSubPOS::From("ABC"));
    EXPECT_EQ(block, EncodedSubPOS{});
}

TEST(EncodeSubPOSTexts, TextsAreReadUpToTheFirstEmptyOne)
{
    // The first text is empty, so reading stops there and "0" is not encoded.
    EXPECT_EQ(Encode("PREP", "", "0"), EncodedSubPOS{});
    const auto block = Encode("VI04", "P", "", "up");
    // Only set 5, for "P", is named. "up" comes after an empty text and adds no digit.
    EXPECT_EQ(block[0], 0x5000);
}

TEST(EncodeSubPOSTexts, PositionsTakeTheCodesOfTheirCharacters)
{
    // XART: "1" gives 0 in bit 0, "S" gives 4 in bits 1-3; positions 3 and 4 have no default
    // and "_" is no code of theirs; position 5 defaults to "0", code 0.
    auto block = Encode("ART", "1S");
    // The top digit 3 names set 3, XART.
    EXPECT_EQ(block[0], 0x3000);
    // Bit 0 is the highest bit of a word, so 0 followed by the three bits 100 gives 0x4000.
    EXPECT_EQ(block[1], 0x4000);
    EXPECT_EQ(block[2], 0);
    // A character a position does not allow leaves its bits clear; later positions count.
    block = Encode("ART", "1X??6");
    // X sets nothing and the two "?" have no default to take, so the one bit left comes from the
    // "6" in position 5. It can land there only if skipped positions still use up their bits.
    EXPECT_EQ(block[1], 0x0200);
    block = Encode("ART", "0C");
    EXPECT_EQ(block[1], 0x8000 | 0x6000);
    // XNPPOS1: 3 -> 0, P -> 2, _ -> 3, 1 -> 1.
    block = Encode("NPPOS1", "3P_1");
    EXPECT_EQ(block[0], 0x9000);
    // The codes end at bits 3, 5 and 6 counted from the top: 2 gives 0x2000, 3 gives 0x0C00 and 1
    // gives 0x0200.
    EXPECT_EQ(block[1], 0x2000 | 0x0C00 | 0x0200);
    block = Encode("S", "1");
    EXPECT_EQ(block[0], 0xD000);
    EXPECT_EQ(block[1], 0x8000);
}

TEST(EncodeSubPOSTexts, AFreeFeatureTakesOneWordWithItsIndex)
{
    const auto block = Encode("PREP", "about", "0");
    // F is the free-feature set, 15, for "about", and A is set 10, XPP2, for "0".
    EXPECT_EQ(block[0], 0xFA00);
    EXPECT_EQ(block[1], 2);
    const auto unknown = Encode("PREP", "by_the_way_unknown");
    // Encoding has to register an unknown name itself: the look-up here comes afterwards and must
    // find the index already in the block.
    EXPECT_EQ(unknown[1], FreeFeatureIndex("by_the_way_unknown"));
}

// A table set whose XPP2 positions 1 and 2 fill bits 0 and 14-17 and whose other XPP2
// positions allow nothing, and whose XS position defaults to "1".
class SmallTables : public ::testing::Test {
protected:
    SmallTables()
    {
        const auto& builtIn = BuiltInGrammarTables();
        fields_.assign(builtIn.featureFields.begin(), builtIn.featureFields.end());
        const auto& xpp2 = *builtIn.FeatureType(10);
        // The whole set is cleared first, so that the two positions written next are the only ones
        // of XPP2 that allow a letter.
        std::fill_n(fields_.begin() + xpp2.firstField, xpp2.fieldCount, FeatureFieldRecord{});
        fields_[228] = Field(1, 0, {{'0', 0}, {'1', 1}}, '0');
        // Four bits from bit 14 put two in one word and two in the next. The zero default means
        // that a missing character sets nothing.
        fields_[229] = Field(4, 14, {{'A', 0x9}, {'B', 0x6}, {'C', 0xF}}, '\0');
        fields_[263] = Field(1, 0, {{'_', 0}, {'1', 1}}, '1');
        // The edited set has no effect until a test installs it.
        tables_ = builtIn;
        tables_.featureFields = fields_;
    }

    static FeatureFieldRecord Field(WORD width, WORD position, std::initializer_list<std::pair<char, BYTE>> letters,
                                    char defaultLetter)
    {
        FeatureFieldRecord record;
        record.width = width;
        record.position = position;
        for (const auto& [letter, code] : letters) {
            // Letters and codes alternate in one array: entry n has its letter at 2n and its code
            // at 2n + 1. The count serves as the running index, so it must grow after both are
            // written.
            record.pairs[2 * record.letterCount] = static_cast<BYTE>(letter);
            record.pairs[2 * record.letterCount + 1] = code;
            ++record.letterCount;
        }
        record.defaultLetter = defaultLetter;
        return record;
    }

    std::vector<FeatureFieldRecord> fields_;
    GrammarTableSet tables_;
};

TEST_F(SmallTables, BitsCrossWordBoundaries)
{
    const test::ScopedGrammarTables installed(tables_);
    // The free feature fills block[1], so bit 0 of XPP2 is the top bit of block[2].
    const auto block = Encode("PREP", "about", "1A");
    EXPECT_EQ(block[0], 0xFA00);
    EXPECT_EQ(block[1], 2);
    EXPECT_EQ(block[2], 0x8000 | 0x0002); // bit 0, and the 1 of 1001 at bit 14
    EXPECT_EQ(block[3], 0x4000);           // the last 1 of 1001 at bit 17
    EXPECT_EQ(block[4], 0);
}

TEST_F(SmallTables, AHashIsZeroAsAFreeFeatureAndAllDefaultsElsewhere)
{
    const test::ScopedGrammarTables installed(tables_);
    // This name is the newest one, so the index after it is still unused. If encoding "#"
    // registered it as a name, the check on before + 1 below would find it.
    const int before = FreeFeatureIndex("hash_probe");
    auto block = Encode("PREP", "#", "1");
    EXPECT_EQ(block[0], 0xFA00);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0x8000);
    EXPECT_EQ(FreeFeatureName(before + 1), ""); // "#" was never registered
    block = Encode("S", "#");
    // In a set with positions "#" acts like "?", so each position takes its default.
    EXPECT_EQ(block, Encode("S", "?"));
    EXPECT_EQ(block[1], 0x8000); // XS defaults to "1" in these tables
}

TEST_F(SmallTables, RememberedBlocksFollowTheInstalledTables)
{
    const auto remembered = [] {
        EncodedSubPOS block{};
        EncodeSubPOSTextsRemembered(block, Category("PREP"), SourceSubPOS::From("about", "1A"));
        return block;
    };
    const EncodedSubPOS builtIn = Encode("PREP", "about", "1A");
    // Remembering a block under the built-in tables first matters: without it there would be no
    // old block that could wrongly be returned after the change.
    EXPECT_EQ(remembered(), builtIn);
    {
        const test::ScopedGrammarTables installed(tables_);
        const EncodedSubPOS small = Encode("PREP", "about", "1A");
        ASSERT_NE(small, builtIn);
        EXPECT_EQ(remembered(), small);
        // The second call covers an answer that may come from memory, as the first had to be made
        // for the new tables.
        EXPECT_EQ(remembered(), small);
    }
    // Leaving the scope brings the built-in tables back, and the blocks must follow them again.
    EXPECT_EQ(remembered(), builtIn);
}

// The remembered encodings are the encoder's, the first time and every later time, and
// they replace what the block held.
TEST(EncodeSubPOSTextsRemembered, GivesTheEncodersBlocks)
{
    struct Case {
        const char* category;
        std::string_view first, second, third;
    };
    const Case cases[] = {
        {"ART", "1S", "", ""},     {"ART", "1X??6", "", ""}, {"NPPOS1", "3P_1", "", ""}, {"PREP", "about", "0", ""},
        {"VI04", "P", "", "up"},   {"S", "#", "", ""},       {"CONJ", "", "", ""},      {"PREP", "by_the_way_kept", "", ""},
        {"ART", "1S", "1S", "1S"},
        // The same characters split otherwise between the texts are other keys.
        {"VI04", "P", "up", ""},   {"VI04", "Pu", "p", ""},  {"VI04", "", "Pup", ""},   {"VI04", "Pup", "", ""},
    };
    const std::set<EncodedSubPOS> splits{Encode("VI04", "P", "up"), Encode("VI04", "Pu", "p"), Encode("VI04", "", "Pup"),
                                         Encode("VI04", "Pup")};
    // If two of these splits encoded alike, a mix-up of their keys would go unseen in the loop
    // below.
    ASSERT_EQ(splits.size(), 4u);
    // The first pass meets the keys for the first time; the second asks for them again.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.category) + " " + std::string(c.first) + "|" + std::string(c.second) + "|" +
                         std::string(c.third) + " pass " + std::to_string(pass));
            const EncodedSubPOS expected = Encode(c.category, c.first, c.second, c.third);
            EncodedSubPOS block;
            // Filling the block with ones shows up any word that is left unwritten instead of
            // being replaced.
            block.fill(0xFFFF);
            EncodeSubPOSTextsRemembered(block, Category(c.category), SourceSubPOS::From(c.first, c.second, c.third));
            EXPECT_EQ(block, expected);
            block.fill(0xFFFF);
            EncodeSubPOSTextsRemembered(block, Category(c.category), SourceSubPOSViews{c.first, c.second, c.third});
            EXPECT_EQ(block, expected);
        }
}

TEST(EncodeSubPOSTexts, EntryFeatureRowsEncode)
{
    // INTR_PREP_INF: a verb text and "#" in a free-feature slot.
    const auto row = *FindFeatureRow("INTR_PREP_INF");
    EncodedSubPOS block{};
    EncodeSubPOSTexts(block, row.sourcePOS, SourceSubPOS::From(row.subPOS[0], row.subPOS[1], row.subPOS[2]));
    // Set 5 takes the verb text and F the free feature. The index 0 for "#" then lies in block[6],
    // as XVP fills block[1] to block[5].
    EXPECT_EQ(block[0], 0x5F00);
    EXPECT_EQ(block[6], 0); // after the five XVP words
}

TEST(EncodeSubPOSTexts, BackToBackTextsStayInsideTheirBuffer)
{
    EncodedSubPOS block{};
    // The text's length, 5 + 1 + 1 = 7 bytes, must end the last text, since no zero byte inside it
    // does.
    const std::string texts = std::string("about") + '\0' + "0"; // no closing NUL
    EncodeSubPOSTexts(block, Category("PREP"), texts);
    EXPECT_EQ(block[0], 0xFA00);
    EXPECT_EQ(block[1], 2);
}

TEST(EncodeSubPOSText, ReportsItsSetsWordCount)
{
    std::vector<WORD> words(8, 0);
    // The count belongs to the set and not to the text: set 3 takes one word even for a text that
    // is no code of it, and set 8 takes seven for an empty text.
    EXPECT_EQ(EncodeSubPOSText(words, "about", 3), 1);
    EXPECT_EQ(EncodeSubPOSText(words, "", 8), 7);
    EXPECT_EQ(EncodeSubPOSText(words, "X", 0), 0);
    EXPECT_EQ(EncodeSubPOSText({}, "about", 15), 1);
    EXPECT_EQ(EncodeSubPOSText({}, "1S", 3), 1); // no room: nothing is written
}

TEST(ExpandSubPOSWildcards, UsesThePositionsDefaults)
{
    EXPECT_EQ(ExpandSubPOSWildcards("?", 0, Category("S")), "_");
    // Wildcards beyond the set's positions are dropped, so two give a single character.
    EXPECT_EQ(ExpandSubPOSWildcards("??", 0, Category("S")), "_");
    // The characters that are no wildcards stay. The fourth position has no default and becomes
    // "_", and the fifth becomes its default "0".
    EXPECT_EQ(ExpandSubPOSWildcards("1?S??", 0, Category("ART")), "1_S_0");
    EXPECT_EQ(ExpandSubPOSWildcards("1S", 0, Category("ART")), "1S");
    // A free feature is a whole name without positions, so there is nothing to expand and the
    // result is empty.
    EXPECT_EQ(ExpandSubPOSWildcards("a?", 0, Category("PREP")), "");
    EXPECT_EQ(ExpandSubPOSWildcards("1?", 5, Category("ART")), "");
}

} // namespace
