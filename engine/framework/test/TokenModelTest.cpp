/*
 * Checks the parts that make up a token: a 32-bit code with the serial above an 8-bit type, and
 * the stores that are looked up by that serial. TokenIdGenerator hands out serials and numbers
 * them by place; releasing places frees serials, whose texts the caller then has to release from
 * TokenTextTable before they are used again. The table keeps longer texts in a pool of blocks and
 * short ones outside it. TokenTypeRegistry maps type names to ids for as long as a TokenTypesUser
 * lives, and CompoundTokenDatabase keeps the parts of compound tokens.
 */
#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextPool.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/TokenTypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace framework;

TEST(TokenIdGenerator, HandsOutSerialsFromOneWithTheType)
{
    TokenIdGenerator generator;
    // Serial 1 shifted left by 8, plus the type 23 (0x17) of a word.
    EXPECT_EQ(generator.NewId(kTokenWord), 0x117u);
    EXPECT_EQ(generator.NewId(kTokenEOF), 0x201u);
    EXPECT_EQ(generator.NewId(0x1FF), 0x3FFu); // only the type's low 8 bits
}

TEST(TokenIdGenerator, FailsRatherThanReuseASerial)
{
    TokenIdGenerator generator;
    TokenCode last = 0;
    // Uses up the whole 24-bit range, from 1 to 0xFFFFFF. One serial more would not fit above the
    // type in 32 bits, so the generator throws instead of starting over at a serial still in use.
    for (std::int32_t i = 0; i < TokenIdGenerator::kLastSerial; ++i)
        last = generator.NewId(kTokenWord);
    EXPECT_EQ(SerialOf(last), 0xFFFFFFu);
    EXPECT_THROW(generator.NewId(kTokenWord), TokenSerialsExhausted);
}

TEST(TokenIdGenerator, ReleasedSerialsAreHandedOutAgainFirstTheOneReleasedLongestAgo)
{
    // A limit of four makes running out cheap to reach.
    TokenIdGenerator generator(4);
    for (std::uint32_t serial = 1; serial <= 4; ++serial) {
        const TokenCode code = generator.NewId(kTokenWord);
        EXPECT_EQ(SerialOf(code), serial);
        // Places count the ids handed out from 0, so at first a serial is one ahead of its place.
        EXPECT_EQ(generator.PlaceOf(code), serial - 1);
    }
    EXPECT_THROW(generator.NewId(kTokenWord), TokenSerialsExhausted);
    // The bound is exclusive: places 0 and 1 go, which held serials 1 and 2.
    EXPECT_EQ(generator.ReleaseBefore(2), (std::vector<std::uint32_t>{1, 2}));
    const TokenCode reused = generator.NewId(kTokenSpace);
    EXPECT_EQ(reused, (1u << 8) | kTokenSpace);
    // Four ids were handed out before, at places 0 to 3. The call that threw took no place.
    EXPECT_EQ(generator.PlaceOf(reused), 4u);
    EXPECT_EQ(SerialOf(generator.NewId(kTokenWord)), 2u);
    EXPECT_THROW(generator.NewId(kTokenWord), TokenSerialsExhausted);
    // Places already released release nothing again; the serials handed out again are
    // released at their new places.
    EXPECT_TRUE(generator.ReleaseBefore(2).empty());
    // Places 2, 3 and 4 now hold serials 3, 4 and 1, and the result follows the places, not the
    // serials. Serial 2 stands at place 5 and stays.
    EXPECT_EQ(generator.ReleaseBefore(5), (std::vector<std::uint32_t>{3, 4, 1}));
    EXPECT_EQ(generator.NextPlace(), 6u);
    // A bound beyond the last place is allowed and releases what is left.
    EXPECT_EQ(generator.ReleaseBefore(100), (std::vector<std::uint32_t>{2}));
}

// The earliest place of several codes is the least of their places, serials handed out
// again taking their new places; codes of serial 0 and no codes at all give no place.
TEST(TokenIdGenerator, TheEarliestPlaceOfCodesIsTheLeastOfTheirPlaces)
{
    TokenIdGenerator generator(4);
    std::vector<TokenCode> codes;
    for (int i = 0; i < 4; ++i)
        codes.push_back(generator.NewId(kTokenWord));
    generator.ReleaseBefore(2);
    const TokenCode again = generator.NewId(kTokenSpace); // serial 1 at place 4
    const TokenCode none = kTokenEndOfSentence;            // serial 0
    const std::uint64_t highest = std::numeric_limits<std::uint64_t>::max();
    // The second row tells places from serials: serial 1 is at place 4 and serial 4 at place 3, so
    // the answer is 3 although 1 is the lower serial.
    const struct {
        std::vector<TokenCode> codes;
        std::uint64_t earliest;
    } cases[] = {
        {{codes[3], codes[2]}, 2},
        {{again, codes[3]}, 3},
        {{again}, 4},
        {{none, again}, 4},
        {{none}, highest},
        {{}, highest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generator.EarliestPlaceOf(c.codes), c.earliest) << c.codes.size();
        // Works the answer out again through PlaceOf, so that the table of cases and the two
        // methods have to agree. Serial 0 is left out, as it has no place.
        std::uint64_t least = highest;
        for (TokenCode code : c.codes)
            if (SerialOf(code) != 0)
                least = std::min(least, generator.PlaceOf(code));
        EXPECT_EQ(least, c.earliest) << c.codes.size();
    }
}

TEST(TokenIdGenerator, AReleasedSerialComesBeforeOneNeverHandedOut)
{
    TokenIdGenerator generator;
    generator.NewId(kTokenWord);
    generator.NewId(kTokenWord);
    // Only place 0 is released. Serial 2 is still in use, so after the reused 1 the next one is 3.
    EXPECT_EQ(generator.ReleaseBefore(1), std::vector<std::uint32_t>{1});
    EXPECT_EQ(SerialOf(generator.NewId(kTokenWord)), 1u);
    EXPECT_EQ(SerialOf(generator.NewId(kTokenWord)), 3u);
}

TEST(TokenTypes, ContentTypesCarrySourceText)
{
    for (std::uint32_t type = 0; type < 80; ++type) {
        // The gaps at 26 and 31 are types inside the range that carry no source text. Running to
        // 79 also covers the part-of-speech types from 43 to 68.
        const bool content = (type >= 3 && type <= 25) || (type >= 27 && type <= 30) || (type >= 32 && type <= 34);
        EXPECT_EQ(IsContentTokenType(type), content) << type;
    }
}

namespace {

// Holds the registry with the standard types for one test.
class TokenTypeRegistryTest : public ::testing::Test {
protected:
    // Keeps the registry alive while the test body runs; its static functions throw once no user
    // is left.
    TokenTypesUser user_;
};

// The order sets the ids: the names are registered counting up from kTokenPOSNoun, opening before
// closing, so the 26 names fill 43 to 68.
constexpr const char* kPOSNames[] = {
    "POSNoun", "EndPOSNoun", "POSVerb", "EndPOSVerb", "POSAdjective", "EndPOSAdjective", "POSAdverb",
    "EndPOSAdverb", "POSAuxiliary", "EndPOSAuxiliary", "POSConjunction", "EndPOSConjunction", "POSGroup",
    "EndPOSGroup", "POSNounPhrase", "EndPOSNounPhrase", "POSVerbPhrase", "EndPOSVerbPhrase", "POSPrepPhrase",
    "EndPOSPrepPhrase", "POSLiteral", "EndPOSLiteral", "POSAdjPhrase", "EndPOSAdjPhrase", "POSAdverbPhrase",
    "EndPOSAdverbPhrase",
};

} // namespace

TEST_F(TokenTypeRegistryTest, TheStandardTypesHaveTheirIds)
{
    // Id 0 belongs to "Bad" and is also the answer for an unknown name, so a caller cannot tell
    // the two apart by the id.
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Bad"), 0u);
    EXPECT_EQ(TokenTypeRegistry::IdOfName("EOF"), 1u);
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Word"), 23u);
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Colon"), 30u);
    EXPECT_EQ(TokenTypeRegistry::IdOfName("EndSelectionRegion"), 42u);
    EXPECT_EQ(TokenTypeRegistry::NameOfId(19), "Number");
    EXPECT_EQ(TokenTypeRegistry::IdOfName("NoSuchType"), 0u);
}

TEST_F(TokenTypeRegistryTest, ANameRegisteredAgainKeepsItsId)
{
    EXPECT_EQ(TokenTypeRegistry::Register("Number", 19), 19u);
    // The known name wins over the id asked for: 19 comes back and 77 stays unnamed.
    EXPECT_EQ(TokenTypeRegistry::Register("Number", 77), 19u);
    EXPECT_FALSE(TokenTypeRegistry::NameOfId(77).has_value());
}

TEST_F(TokenTypeRegistryTest, AnIdKeepsItsFirstName)
{
    // Several names may lead to one id, but the id leads back only to the first of them.
    EXPECT_EQ(TokenTypeRegistry::Register("Another name for Word", 23), 23u);
    EXPECT_EQ(TokenTypeRegistry::NameOfId(23), "Word");
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Another name for Word"), 23u);
}

TEST_F(TokenTypeRegistryTest, ANewNameWithIdZeroGetsTheLowestFreeId)
{
    std::uint32_t id = kTokenPOSNoun;
    for (const char* name : kPOSNames)
        TokenTypeRegistry::Register(name, id++);
    // An id of 0 asks for a free one. With 43 to 68 filled above, the lowest free id is 69.
    EXPECT_EQ(TokenTypeRegistry::Register("Fresh", 0), 69u);
    EXPECT_EQ(TokenTypeRegistry::FindFreeId(), 70u);
}

TEST(TokenTypeRegistryLife, TheLastReleaseDeletesTheRegistry)
{
    {
        // Two users, so that the registry has to outlast one release and go with the second, at
        // the end of the block.
        TokenTypesUser first;
        TokenTypesUser second;
        TokenTypeRegistry::Register("Temporary", 0);
    }
    EXPECT_THROW(TokenTypeRegistry::IdOfName("Temporary"), std::logic_error);
    // A new user builds the registry afresh: the standard names are back and "Temporary" is gone.
    TokenTypesUser again;
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Temporary"), 0u);
    EXPECT_EQ(TokenTypeRegistry::IdOfName("Word"), 23u);
}

TEST(TokenTextPool, BlocksAndFreeSpans)
{
    TokenTextPool pool;
    // Two characters short of 0x4000. The block is made just as long as the text, so no free span
    // is left over.
    char16_t* big = pool.Allocate(0x3FFE);
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x3FFE});
    EXPECT_TRUE(pool.FreeSpans().empty());
    char16_t* small = pool.Allocate(10);
    EXPECT_NE(small, big);
    ASSERT_EQ(pool.FreeSpans().size(), 1u);
    EXPECT_EQ(pool.FreeSpans().front().start, small + 10);
    // 0x4000 is 16384, less the 10 characters taken.
    EXPECT_EQ(pool.FreeSpans().front().length, 16374u);
    EXPECT_EQ(pool.Allocate(16364), small + 10); // leaves 10 characters
    EXPECT_EQ(pool.FreeSpans().front().length, 10u);
}

TEST(TokenTextPool, ASpanLeftWithAtMostTwoCharactersIsDropped)
{
    TokenTextPool pool;
    // Leaves 12 characters in the block. Taking 10 of them leaves 2, too few to keep as a span.
    char16_t* first = pool.Allocate(0x4000 - 12);
    EXPECT_EQ(pool.FreeSpans().front().length, 12u);
    EXPECT_EQ(pool.Allocate(10), first + 0x4000 - 12);
    EXPECT_TRUE(pool.FreeSpans().empty());
    pool.Clear();
    EXPECT_TRUE(pool.BlockSizes().empty());
}

TEST(TokenTextPool, ABlockIsFreedOnceEveryTextTakenFromItIsGivenBack)
{
    TokenTextPool pool;
    char16_t* first = pool.Allocate(10);
    char16_t* second = pool.Allocate(20);
    // A text as long as a whole block does not fit in the room left, so it gets a block to itself,
    // which goes as soon as the text is given back.
    char16_t* own = pool.Allocate(0x4000);
    EXPECT_EQ(pool.BlockSizes(), (std::vector<std::size_t>{0x4000, 0x4000}));
    pool.Release(own, 0x4000);
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x4000});
    pool.Release(first, 10);
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x4000});
    // The 10 characters given back at the front are not handed out again; new texts come only from
    // the room behind the last one.
    EXPECT_EQ(pool.Allocate(5), second + 20); // the block's spare room is still taken from
    pool.Release(second, 20);
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x4000});
    // The last text still out of this block, so the block goes and takes its free span along.
    pool.Release(second + 20, 5);
    EXPECT_TRUE(pool.BlockSizes().empty());
    EXPECT_TRUE(pool.FreeSpans().empty());
    char16_t* again = pool.Allocate(8);
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x4000});
    // Giving back more characters than are out of the block, 9 against 8, is refused, and so is an
    // address in none of the blocks.
    EXPECT_THROW(pool.Release(again, 9), std::logic_error);
    const char16_t outside = u'x';
    EXPECT_THROW(pool.Release(&outside, 1), std::logic_error);
}

TEST(TokenTextPool, TextsFromTheSpareRoomOfEarlierBlocksCountInTheirOwnBlock)
{
    TokenTextPool pool;
    // Leaves 0x1000 characters, too few for the 0x2000 asked for next but enough for the 0x800
    // after that.
    char16_t* first = pool.Allocate(0x3000);
    char16_t* second = pool.Allocate(0x2000); // too long for the first block's room
    EXPECT_EQ(pool.BlockSizes(), (std::vector<std::size_t>{0x4000, 0x4000}));
    ASSERT_EQ(pool.FreeSpans().size(), 2u);
    char16_t* inFirst = pool.Allocate(0x800);
    EXPECT_EQ(inFirst, first + 0x3000);
    // The text at inFirst was taken later but lies in this block, so it still holds the block.
    pool.Release(first, 0x3000);
    EXPECT_EQ(pool.BlockSizes().size(), 2u);
    pool.Release(inFirst, 0x800);
    // The first block went with its spare room; the second keeps its own.
    EXPECT_EQ(pool.BlockSizes(), std::vector<std::size_t>{0x4000});
    ASSERT_EQ(pool.FreeSpans().size(), 1u);
    EXPECT_EQ(pool.FreeSpans().front().start, second + 0x2000);
    EXPECT_EQ(pool.FreeSpans().front().length, 0x2000u);
    char16_t* inSecond = pool.Allocate(0x1000);
    EXPECT_EQ(inSecond, second + 0x2000);
    pool.Release(second, 0x2000);
    EXPECT_EQ(pool.BlockSizes().size(), 1u);
    pool.Release(inSecond, 0x1000);
    EXPECT_TRUE(pool.BlockSizes().empty());
    EXPECT_TRUE(pool.FreeSpans().empty());
}

TEST(TokenTextPool, APoolMadeAfterAnotherOnAThreadTakesTheBlockItLetGo)
{
    const std::u16string first(40, u'f');
    const std::u16string second(40, u's');
    // On the heap, so that the test can end this pool while the one beside it lives on.
    auto earlier = std::make_unique<TokenTextPool>();
    char16_t* const earlierText = earlier->Allocate(first.size());
    std::copy(first.begin(), first.end(), earlierText);
    // A pool beside it takes a block of its own.
    TokenTextPool beside;
    char16_t* const besideText = beside.Allocate(second.size());
    std::copy(second.begin(), second.end(), besideText);
    EXPECT_NE(besideText, earlierText);
    // Has to come before the later pool allocates: only a pool that is gone lets its block go to
    // another.
    earlier.reset();
    // Room of a block's size taken from the heap meanwhile does not take the kept block.
    const auto meanwhile = std::make_unique<char16_t[]>(TokenTextPool::kBlockSize);
    TokenTextPool later;
    char16_t* const laterText = later.Allocate(second.size());
    EXPECT_EQ(laterText, earlierText);
    EXPECT_NE(meanwhile.get(), earlierText);
    std::copy(second.begin(), second.end(), laterText);
    EXPECT_EQ(std::u16string_view(besideText, second.size()), second);
    // A block of another size is not kept: a long text's block is its own.
    TokenTextPool large;
    char16_t* const largeText = large.Allocate(TokenTextPool::kBlockSize + 10);
    EXPECT_NE(largeText, laterText);
    EXPECT_NE(largeText, besideText);
    EXPECT_EQ(large.BlockSizes(), std::vector<std::size_t>{TokenTextPool::kBlockSize + 10});
}

TEST(TokenTextPool, ThreadsOneAfterAnotherKeepTheirOwnBlocks)
{
    std::vector<std::thread> threads;
    // Chars rather than bools: the elements of a vector<bool> share memory, and threads writing
    // neighbours would race.
    std::vector<char> intact(4, 0);
    for (std::size_t t = 0; t < intact.size(); ++t)
        threads.emplace_back([&intact, t] {
            const std::u16string text(30, static_cast<char16_t>(u'a' + t));
            bool same = true;
            // Both pools end with the round, so the following rounds can run on blocks that were
            // let go before.
            for (int round = 0; round < 20; ++round) {
                TokenTextPool pool;
                char16_t* const stored = pool.Allocate(text.size());
                std::copy(text.begin(), text.end(), stored);
                TokenTextPool other;
                // Written after the first text and before it is compared, so two pools sharing a
                // block would show up as x in the stored text.
                std::fill_n(other.Allocate(text.size()), text.size(), u'x');
                same = same && std::u16string_view(stored, text.size()) == text;
            }
            intact[t] = same ? 1 : 0;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(intact, std::vector<char>(intact.size(), 1));
}

TEST(TokenTextTable, ReleasingASerialDropsEveryTextStoredUnderIt)
{
    TokenTextTable table;
    table.Add(0x117, u"first");
    table.Add(0x117, u"second");
    table.Add(0x217, u"other");
    // Takes the serial, not the code: 0x117 has serial 1.
    table.Release(1);
    EXPECT_FALSE(table.TextOf(0x117).has_value());
    EXPECT_EQ(table.TextOf(0x217), u"other");
    table.Release(1); // nothing left to release
    table.Release(0x345678); // on a page never made
    table.Add(0x117, u"again");
    EXPECT_EQ(table.TextOf(0x117), u"again");
}

TEST(TokenTextTable, ATableWhoseSerialsAreReleasedBehindItsWritersStaysSmall)
{
    constexpr std::uint32_t kTexts = 200000;
    constexpr std::uint32_t kInUse = 1000;
    TokenIdGenerator generator;
    TokenTextTable table;
    const std::u16string text(20, u'w');
    for (std::uint32_t i = 0; i < kTexts; ++i) {
        table.Add(generator.NewId(kTokenWord), text);
        const std::uint64_t next = generator.NextPlace();
        // Keeps the last 1000 places. The comparison guards the unsigned subtraction, which would
        // wrap round during the first thousand turns. The texts are released in the same turn as
        // the serials, before NewId can hand those out again.
        for (std::uint32_t serial : generator.ReleaseBefore(next > kInUse ? next - kInUse : 0))
            table.Release(serial);
    }
    // A thousand texts of 21 characters fit in two blocks; the blocks being filled and
    // emptied add two more.
    EXPECT_LE(table.PooledCharacters(), 4 * TokenTextPool::kBlockSize);
    // The records of released serials are used again: no more are made than are in use
    // at once.
    EXPECT_GE(table.RecordCount(), kInUse);
    // A text is added before the oldest is released, so for a moment 1001 records are in use.
    EXPECT_LE(table.RecordCount(), kInUse + 1);
}

TEST(TokenTextTable, RecordsGivenBackCarryTheTextsStoredAfterwards)
{
    TokenTextTable table;
    EXPECT_EQ(table.RecordCount(), 0u);
    for (std::uint32_t serial = 1; serial <= 40; ++serial) {
        table.Add((serial << 8) | 0x17, u"first");
        table.Add((serial << 8) | 0x17, u"second");
    }
    // Storing a second text under a serial takes a record of its own; the first one keeps its
    // record until the serial is released.
    EXPECT_EQ(table.RecordCount(), 80u);
    for (std::uint32_t serial = 1; serial <= 40; serial += 2)
        table.Release(serial);
    // Twenty serials of two records each were given back: forty texts fit in them.
    for (std::uint32_t serial = 41; serial <= 80; ++serial)
        table.Add((serial << 8) | 0x17, std::u16string(serial, u'a'));
    EXPECT_EQ(table.RecordCount(), 80u);
    table.Add((81u << 8) | 0x17, u"last");
    // The forty records given back are used up by now, so this text needs a new one.
    EXPECT_EQ(table.RecordCount(), 81u);
    for (std::uint32_t serial = 1; serial <= 40; ++serial) {
        if (serial % 2 == 1)
            EXPECT_FALSE(table.TextOf((serial << 8) | 0x17).has_value()) << serial;
        else
            EXPECT_EQ(table.TextOf((serial << 8) | 0x17), u"second") << serial;
    }
    for (std::uint32_t serial = 41; serial <= 80; ++serial)
        EXPECT_EQ(table.TextOf((serial << 8) | 0x17), std::u16string(serial, u'a')) << serial;
    EXPECT_EQ(table.TextOf((81u << 8) | 0x17), u"last");
}

TEST(TokenTextTable, ReplacingATextKeepsEarlierPointersReadable)
{
    TokenTextTable table;
    table.Add(0x117, u"first");
    const char16_t* old = nullptr;
    ASSERT_TRUE(table.Find(0x117, &old));
    table.Add(0x117, u"second");
    // The replaced text stays in place, so a reader holding its pointer is not left with freed or
    // changed characters.
    EXPECT_EQ(std::u16string(old), u"first");
    EXPECT_EQ(table.TextOf(0x117), u"second");
    table.Remove(1);
    EXPECT_FALSE(table.Find(0x117, &old));
    // A failed lookup sets the pointer to null rather than leaving the earlier one in it.
    EXPECT_EQ(old, nullptr);
}

TEST(TokenTextTable, CodesOfOneSerialShareTheirText)
{
    TokenTextTable table;
    table.Add(0x517, u"text");
    // Only the serial counts in a lookup: 0x517, 0x50A and 0x501 all have serial 5, and their
    // types differ.
    EXPECT_EQ(table.TextOf(0x50A), u"text");
    std::int32_t length = 0;
    EXPECT_TRUE(table.FindWithLength(0x501, &length));
    EXPECT_EQ(length, 4);
    bool equal = false;
    EXPECT_TRUE(table.FindAndCompare(0x517, u"text", &equal));
    EXPECT_TRUE(equal);
    EXPECT_TRUE(table.FindAndCompare(0x517, u"Text", &equal));
    EXPECT_FALSE(equal);
    // Nothing is stored under serial 6. The return value says whether a text was found, the flag
    // whether it is equal.
    EXPECT_FALSE(table.FindAndCompare(0x617, u"text", &equal));
}

TEST(TokenTextTable, StoresTextsThatNeedNoTerminator)
{
    TokenTextTable table;
    const std::u16string source = u"abcdef";
    // The three characters are followed by e, not by a zero. The stored copy is terminated, since
    // the check below reads it as far as a zero.
    table.Add(0x117, source.data() + 1, 3);
    const char16_t* text = nullptr;
    table.Find(0x117, &text);
    EXPECT_EQ(std::u16string(text), u"bcd");
}

TEST(TokenTextTable, SerialsFarApartEmptyTextsAndRemovals)
{
    TokenTextTable table;
    const TokenCode last = 0xFFFFFF17u; // the highest serial
    table.Add(last, u"last");
    table.Add(0x017, u""); // serial 0
    EXPECT_EQ(table.TextOf(last), u"last");
    // An empty text is a stored text: the lookup finds it, unlike a serial that holds nothing.
    EXPECT_EQ(table.TextOf(0x017), u"");
    // Serials between them, on pages made and never made, and in groups of pages made
    // and never made, hold nothing.
    EXPECT_FALSE(table.TextOf(0x117).has_value());
    EXPECT_FALSE(table.TextOf(0x800017).has_value());
    EXPECT_FALSE(table.TextOf(0x2000017).has_value());
    EXPECT_FALSE(table.TextOf(0xFFFFFE17u).has_value());
    table.Remove(0xFFFFFF);
    table.Remove(0x123456); // nothing stored there
    EXPECT_FALSE(table.TextOf(last).has_value());
    EXPECT_EQ(table.TextOf(0x017), u"");
    table.Add(last, u"again");
    EXPECT_EQ(table.TextOf(last), u"again");
}

namespace {

// The text stored for a number: its length follows the number, some past the largest
// chunk of characters a writer takes at a time.
std::u16string NumberedText(std::uint32_t number)
{
    // Lengths run from 0 to 40, with 700 at multiples of 97, zero included. So 5 gives five times
    // f, and neighbouring numbers differ in their letter.
    const std::size_t length = number % 97 == 0 ? 700 : number % 41;
    return std::u16string(length, static_cast<char16_t>(u'a' + number % 26));
}

TokenCode CodeOfSerial(std::uint32_t serial) { return (serial << 8) | 0x17; }

} // namespace

TEST(TokenTextTable, TextsOfUpToThreeCharactersTakeNoRoomInThePool)
{
    const std::u16string texts[] = {u"", u"a", u"ab", u"abc", u"abcd", u"a longer text"};
    TokenTextTable table;
    // Serials on three pages, written back and forth between them.
    const std::uint32_t serials[] = {1, 300, 2, 600, 301, 3, 601, 4};
    for (std::size_t i = 0; i < std::size(serials); ++i)
        table.Add(CodeOfSerial(serials[i]), texts[i % 4]);
    EXPECT_EQ(table.PooledCharacters(), 0u);
    for (std::size_t i = 0; i < std::size(serials); ++i)
        EXPECT_EQ(table.TextOf(CodeOfSerial(serials[i])), texts[i % 4]) << serials[i];
    const char16_t* shortOne = nullptr;
    ASSERT_TRUE(table.Find(CodeOfSerial(300), &shortOne));
    // Moves serial 300 from a short text to a long one, the first to take a block from the pool.
    // The pointer found before must still read "a".
    table.Add(CodeOfSerial(300), texts[5]);
    EXPECT_EQ(table.PooledCharacters(), TokenTextPool::kBlockSize);
    EXPECT_EQ(std::u16string(shortOne), texts[1]);
    // Records given back hold long texts and short ones in turn.
    for (std::uint32_t serial : serials)
        table.Release(serial);
    // The shift by 3 gives records that held short texts long ones as well, among them "abcd", the
    // shortest that needs the pool.
    for (std::size_t i = 0; i < std::size(serials); ++i)
        table.Add(CodeOfSerial(serials[i] + 1000), texts[(i + 3) % std::size(texts)]);
    for (std::size_t i = 0; i < std::size(serials); ++i) {
        EXPECT_FALSE(table.TextOf(CodeOfSerial(serials[i])).has_value()) << serials[i];
        EXPECT_EQ(table.TextOf(CodeOfSerial(serials[i] + 1000)), texts[(i + 3) % std::size(texts)]) << serials[i];
    }
    // Eight serials and the one replaced text made nine records. The second round needs eight and
    // makes none.
    EXPECT_EQ(table.RecordCount(), std::size(serials) + 1);
}

TEST(TokenTextTable, ThreadsStoreTextsAtOnce)
{
    constexpr std::uint32_t kThreads = 4;
    constexpr std::uint32_t kTextsEach = 1500;
    TokenTextTable table;
    std::vector<std::thread> writers;
    for (std::uint32_t t = 0; t < kThreads; ++t)
        writers.emplace_back([&table, t] {
            // The threads take turns in the serials, thread 1 writing 1, 5, 9 and so on, so they
            // write into the same pages at the same time but never under one serial.
            for (std::uint32_t i = 0; i < kTextsEach; ++i)
                table.Add(CodeOfSerial(i * kThreads + t), NumberedText(i * kThreads + t));
        });
    for (auto& writer : writers)
        writer.join();
    for (std::uint32_t serial = 0; serial < kThreads * kTextsEach; ++serial)
        ASSERT_EQ(table.TextOf(CodeOfSerial(serial)), NumberedText(serial)) << serial;
}

TEST(TokenTextTable, AWriterMovingBetweenTablesKeepsEachTablesTexts)
{
    auto first = std::make_unique<TokenTextTable>();
    auto second = std::make_unique<TokenTextTable>();
    for (std::uint32_t i = 0; i < 300; ++i) {
        first->Add(CodeOfSerial(i), NumberedText(i));
        // The same serials with other texts, so that a text landing in the wrong table is noticed.
        second->Add(CodeOfSerial(i), NumberedText(i + 1));
    }
    // A table made after another went may take its place in memory; it starts empty and
    // its texts stay apart from the first table's.
    second.reset();
    second = std::make_unique<TokenTextTable>();
    EXPECT_FALSE(second->TextOf(CodeOfSerial(0)).has_value());
    for (std::uint32_t i = 0; i < 300; ++i) {
        second->Add(CodeOfSerial(i), NumberedText(i + 2));
        first->Add(CodeOfSerial(i + 300), NumberedText(i + 300));
    }
    for (std::uint32_t i = 0; i < 600; ++i)
        ASSERT_EQ(first->TextOf(CodeOfSerial(i)), NumberedText(i)) << i;
    for (std::uint32_t i = 0; i < 300; ++i)
        ASSERT_EQ(second->TextOf(CodeOfSerial(i)), NumberedText(i + 2)) << i;
}

TEST(CompoundTokenDatabase, StoresLooksUpAppendsAndRemoves)
{
    CompoundTokenDatabase database;
    // A marker that shows that a failed lookup leaves the caller's vector as it was.
    std::vector<TokenCode> parts{0xABCD};
    EXPECT_FALSE(database.Lookup(0x302, parts));
    EXPECT_EQ(parts, std::vector<TokenCode>{0xABCD});

    database.StoreParts(0x302, {0x117, 0x217});
    database.StoreParts(0x3FF, {0x999}); // same serial: kept as it was
    database.AppendPart(0x302, 0x402);
    database.AppendPart(0x902, 0x402); // no entry: nothing
    // Found by serial 3, whatever the type in the low byte; the appended part comes last.
    ASSERT_TRUE(database.Lookup(0x3AA, parts));
    EXPECT_EQ(parts, (std::vector<TokenCode>{0x117, 0x217, 0x402}));
    EXPECT_FALSE(database.Lookup(0x902, parts));
    database.Remove(0x302);
    EXPECT_FALSE(database.Lookup(0x302, parts));
}
