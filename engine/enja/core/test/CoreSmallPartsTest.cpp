/*
 * Checks small building blocks of the core one at a time: copying of sentence words, the growing
 * integer array, the setting records, the domain names, the store of sentence parts, the factory
 * for the English tokenizer and a block store with fixed addresses. The tests share no state.
 * Several pin exact numbers, such as capacities and weights, so a change to those formulas shows
 * up here.
 */
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/IntArray.h"
#include "engine/enja/core/sentence/SentenceWord.h"
#include "engine/enja/core/SentenceTokensDatabase.h"
#include "engine/enja/core/shared/SettingRecords.h"
#include "engine/enja/core/sentence/StableStore.h"
#include "engine/enja/core/StringIndex.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace enja {
namespace {

// A copy or a move of a word carries its fields and the copied flag bits; a word assigned
// to keeps its own other flag bits, a new word has none.
TEST(SentenceWordCopies, CarryTheCopiedFlagBitsAndEveryField)
{
    enum class Way { kCopyMade, kMoveMade, kCopyAssigned, kMoveAssigned };
    struct Case {
        Way way;
        BYTE expectedFlags;
        bool sourceKeepsText;
    };
    // Bits 0x60 and 0xA0 lie outside the copied flags and overlap in 0x20. If an assignment took
    // over the source's other bits, 0x40 would appear in the target; the expected value holds 0xA0
    // alone. kFoundCapitalised is a copied flag, so assigning clears it in the target.
    constexpr BYTE kSourceFlags = SentenceWord::kAcronym | SentenceWord::kFoundLowerCase | 0x60;
    constexpr BYTE kTargetFlags = SentenceWord::kFoundCapitalised | 0xA0;
    const std::vector<Case> cases = {
        {Way::kCopyMade, SentenceWord::kAcronym | SentenceWord::kFoundLowerCase, true},
        {Way::kMoveMade, SentenceWord::kAcronym | SentenceWord::kFoundLowerCase, false},
        {Way::kCopyAssigned, SentenceWord::kAcronym | SentenceWord::kFoundLowerCase | 0xA0, true},
        {Way::kMoveAssigned, SentenceWord::kAcronym | SentenceWord::kFoundLowerCase | 0xA0, false},
    };
    const std::string longText(40, 'x'); // past the string's own room, so a move takes it over
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        SentenceWord source;
        source.flags = kSourceFlags;
        source.token = 77;
        source.text = longText;
        source.start = 3;
        source.end = 43;
        source.hyphenStarts = 1;
        source.hyphenEnds = 2;
        source.marks = SentenceWord::kTimeNumber;
        source.spaceAfter = true;
        // Starts empty, so that the first two ways really construct the word from the source and
        // the other two assign to one that already has flags and text.
        std::optional<SentenceWord> made;
        if (c.way == Way::kCopyMade) {
            made.emplace(source);
        } else if (c.way == Way::kMoveMade) {
            made.emplace(std::move(source));
        } else {
            made.emplace();
            made->flags = kTargetFlags;
            made->text = "old";
            if (c.way == Way::kCopyAssigned)
                *made = source;
            else
                *made = std::move(source);
        }
        const SentenceWord& target = *made;
        EXPECT_EQ(target.flags, c.expectedFlags);
        EXPECT_EQ(target.token, 77u);
        EXPECT_EQ(target.text, longText);
        EXPECT_EQ(target.start, 3);
        EXPECT_EQ(target.end, 43);
        EXPECT_EQ(target.hyphenStarts, 1);
        EXPECT_EQ(target.hyphenEnds, 2);
        EXPECT_EQ(target.marks, SentenceWord::kTimeNumber);
        EXPECT_TRUE(target.spaceAfter);
        // Reads the source after a possible move on purpose: a copy must leave the long text in
        // place, a move must not.
        EXPECT_EQ(source.text == longText, c.sourceKeepsText);
    }
}

TEST(IntArray, GrowsBySixteenUpTo160AndByATenthBeyond)
{
    // The spare room is the larger of 16 and a tenth of the size. Both are 16 at 160, and still at
    // 161, where the tenth is rounded down; 1000 gets 100 more.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{10, 26}, {160, 176}, {161, 177}, {1000, 1100}};
    for (const auto& [size, capacity] : cases) {
        IntArray array;
        array.Resize(size, 7);
        EXPECT_EQ(array.Count(), size);
        EXPECT_EQ(array.Capacity(), capacity);
        EXPECT_EQ(array[size - 1], 7);
    }
}

TEST(IntArray, ShrinkingKeepsCapacityAndValues)
{
    IntArray array;
    array.Resize(5, 0);
    for (std::uint32_t i = 0; i < 5; ++i)
        array[i] = static_cast<std::int32_t>(i + 1);
    // Shrinking changes the count alone. The capacity stays at 5 + 16 = 21, and the fill value 9
    // is not used, as no place is added.
    array.Resize(3, 9);
    EXPECT_EQ(array.Count(), 3u);
    EXPECT_EQ(array.Capacity(), 21u);
    EXPECT_EQ(array[2], 3);
    array.Resize(20, 9); // within the capacity: the old block stays
    EXPECT_EQ(array.Capacity(), 21u);
    EXPECT_EQ(array[0], 1);
    // Place 3 held 4 before the shrinking. Growing again fills it with the new value, so values
    // cut off do not come back.
    EXPECT_EQ(array[3], 9);
    // Past the capacity a larger block of 300 + 30 is taken; the first 20 values move into it and
    // the rest are filled with -1.
    array.Resize(300, -1);
    EXPECT_EQ(array.Capacity(), 330u);
    EXPECT_EQ(array[19], 9);
    EXPECT_EQ(array[299], -1);
}

TEST(ReadingGradeOption, CodeCharacterChoosesTheGrades)
{
    struct Case {
        char code;
        bool grade1;
        bool grade2;
        bool grade3;
    };
    const Case cases[] = {{')', true, true, true}, {'*', true, false, false}, {'+', false, true, false}, {',', false, false, true}};
    for (const auto& c : cases) {
        const ReadingGradeOption option(c.code);
        EXPECT_EQ(option.Allows(1), c.grade1) << c.code;
        EXPECT_EQ(option.Allows(2), c.grade2) << c.code;
        EXPECT_EQ(option.Allows(3), c.grade3) << c.code;
        // Grades run from 1 to 3; the numbers on either side are refused even under ')', which
        // allows all three.
        EXPECT_FALSE(option.Allows(0));
        EXPECT_FALSE(option.Allows(4));
    }
}

TEST(ReadingGradeOption, OtherCharacterKeepsTheGrades)
{
    ReadingGradeOption option(',');
    // An unknown character is stored as the code but leaves the grades of ',' in force, so Code
    // and Allows can disagree from here on.
    option.SetCode('x');
    EXPECT_EQ(option.Code(), 'x');
    EXPECT_FALSE(option.Allows(1));
    EXPECT_TRUE(option.Allows(3));
}

TEST(UserWeightSetting, WeightIsThePercentageOfTheBase)
{
    // A setting made without arguments holds the full 0.11 beside its percentage of 20.
    // FromPercentage is what scales the weight: 50 gives half, 0.055.
    const UserWeightSetting standard;
    EXPECT_EQ(standard.percentage, 20);
    EXPECT_FLOAT_EQ(standard.weight, 0.11f);
    EXPECT_FLOAT_EQ(UserWeightSetting::FromPercentage(100).weight, 0.11f);
    EXPECT_FLOAT_EQ(UserWeightSetting::FromPercentage(50).weight, 0.055f);
    EXPECT_EQ(UserWeightSetting::FromPercentage(0).weight, 0.0f);
}

TEST(DomainNameIndex, NamesTheEightyDomains)
{
    const StringIndex& domains = DomainNameIndex();
    ASSERT_EQ(domains.Count(), 80u);
    // Domains 0 and 41 have their own number as name; the others tested have words. The index runs
    // from 0 to 79, so 80 throws, while an unknown name merely gives no index.
    EXPECT_EQ(domains.Name(0), "0");
    EXPECT_EQ(domains.Name(1), "technical");
    EXPECT_EQ(domains.Name(41), "41");
    EXPECT_EQ(domains.Name(79), "co_occurrence8");
    EXPECT_EQ(domains.IndexOf("computers"), 20u);
    EXPECT_FALSE(domains.IndexOf("nothing"));
    EXPECT_THROW(domains.Name(80), std::out_of_range);
}

TEST(SentenceTokensDatabase, LooksUpTheStoredParts)
{
    SentenceTokensDatabase sentences;
    std::vector<framework::TokenCode> parts;
    EXPECT_FALSE(sentences.LookupSentenceParts(0x102, parts));
    // 0x102 and 0x1FF differ in their low eight bits only, and the look-up ignores those, so parts
    // stored under one code are found under the other.
    sentences.StoreParts(0x102, {0x201, 0x317});
    ASSERT_TRUE(sentences.LookupSentenceParts(0x1FF, parts)); // the same serial, another type
    EXPECT_EQ(parts, (std::vector<framework::TokenCode>{0x201, 0x317}));
}

TEST(EnJaChainPartsFactory, MakesTheEnglishTokenizerAndTheSentenceStore)
{
    const EnJaChainPartsFactory factory;
    EXPECT_NE(dynamic_cast<SentenceTokensDatabase*>(factory.NewSentenceTokensDatabase().get()), nullptr);
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    framework::StringProducer source(u"Hi there.");
    // The producer and the tokenizer are given the same generator and text table, so that the
    // token codes passing between them refer to one set of ids and texts.
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&texts);
    const auto tokenizer = factory.NewLexTokenizer();
    tokenizer->SetProducer(&source);
    tokenizer->SetTokenIdGenerator(&generator);
    tokenizer->SetTokenTextTable(&texts);
    std::vector<std::uint32_t> kinds;
    // The end token stops the loop and is not recorded, which is why the expected kinds end with
    // the period.
    for (auto code = tokenizer->NextToken(); framework::TypeOf(code) != framework::kTokenEOF; code = tokenizer->NextToken())
        kinds.push_back(framework::TypeOf(code));
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{framework::kTokenWord, framework::kTokenSpace, framework::kTokenWord,
                                                 framework::kTokenPeriod}));
}

// Objects keep their places and values while later ones fill further blocks, one made
// without arguments starts value-initialised, and each is destroyed once with the store.
TEST(StableStore, ObjectsStayPutAndAreDestroyedOnce)
{
    struct Counted {
        Counted() = default;
        Counted(int v, int* d) : value(v), destroyed(d) {}
        // Counts through a pointer to the test's own counter, which outlives the store. An object
        // copied elsewhere and destroyed would be counted too early.
        ~Counted()
        {
            if (destroyed)
                ++*destroyed;
        }
        int value = 0;
        int* destroyed = nullptr;
    };
    // With blocks of four these counts leave the store empty, start a block, fill it exactly, open
    // a second and reach a fourth.
    for (const int count : {0, 1, 4, 5, 13}) {
        int destroyed = 0;
        {
            StableStore<Counted, 4> store;
            std::vector<const Counted*> made;
            for (int i = 0; i < count; ++i)
                made.push_back(&store.emplace_back(i * 10, &destroyed));
            EXPECT_EQ(store.size(), static_cast<std::size_t>(count));
            // The addresses were taken while the store was still growing, so reading through them
            // fails if adding a block moved earlier objects.
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(made[i]->value, i * 10) << count;
            EXPECT_EQ(destroyed, 0);
        }
        EXPECT_EQ(destroyed, count);
    }
    StableStore<std::pair<int, double>, 2> plain;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(plain.emplace_back(), (std::pair<int, double>{0, 0.0}));
}

} // namespace
} // namespace enja
