// The format 4.0 fixture, written by the writer on request: it opens through the
// fallback from the 5.0 reader, reads its own layouts and serves look-ups by prefix.
#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/CompiledEntry.h"
#include "engine/enja/dict/CompiledLearning.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/dict/WordLists.h"
#include "engine/enja/dict/test/CompiledFixtures.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace {

using namespace enja;
using enja::test::Sjis;

// Gathers headwords in the order the iterator gives them, so comparing the result checks order and
// number of rows as well as the texts. An iterator already at its end gives an empty list.
std::vector<std::string> Headwords(ForwardIterator<Entry_EX> it)
{
    std::vector<std::string> words;
    for (; !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetHeadword());
    return words;
}

class CompiledFormat40Test : public ::testing::Test {
protected:
    // Goes to the first FinePOS of the first entry found. Nothing here tests AtEnd, so the
    // headword has to be one the fixture holds, with at least one FinePOS.
    FinePOS_EX FinePOSOf(std::string_view headword) const
    {
        return dictionary.LookupByText(headword).Current().GetFinePOSes().Current();
    }

    // Google Test builds the fixture object anew for each test, so no test sees a dictionary
    // another one has used.
    Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::System40Fixture());
};

TEST_F(CompiledFormat40Test, OpensThroughTheFallbackOnTheDuplicateDescriptor)
{
    // The type of the representation tells which reader took the file in the end; the cast gives
    // null for any other type.
    EXPECT_NE(dynamic_cast<DictionaryRep_EX_40Compiled*>(dictionary.GetRep()), nullptr);
    const int descriptor = ::open(test::System40Fixture().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const Dictionary_EX opened = OpenCompiledDictionary(descriptor);
    // The 5.0 reader closed the descriptor it was given; the dictionary reads on its duplicate.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    // The look-up comes after the check that the first descriptor is closed, so it shows the
    // dictionary does not depend on it.
    EXPECT_EQ(Headwords(opened.LookupByText("abc")), std::vector<std::string>{"abc"});
}

TEST_F(CompiledFormat40Test, IsRefusedByTheFormat50Reader)
{
    const int descriptor = ::open(test::System40Fixture().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // The 5.0 representation is constructed directly, without the fallback, so its refusal reaches
    // the test as an exception.
    EXPECT_THROW(DictionaryRep_EX_50Compiled{descriptor}, CorruptDictionary);
    // The descriptor is closed even when the constructor throws. fcntl gives -1 only while the
    // number is unused, so nothing may be opened between the refusal and this check.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
}

TEST_F(CompiledFormat40Test, PrefixIteratorStartsAtTheFirstRowAndStopsWhenKeysNoLongerBeginWithThePrefix)
{
    // The rows list the headwords in index order, which ignores case: Abbey stands between abacus
    // and abc, where a plain byte order would put it before ab.
    const struct {
        std::string prefix;
        std::vector<std::string> found;
    } cases[] = {
        {"Ab", {"ab", "abacus", "Abbey", "abc"}}, // the capital folds: abacus is accepted
        {"abb", {"Abbey"}},
        {"abd", {}},                              // the row found is basics
        {"zzz", {}},                              // after every headword: at its end at once
        {"", {"ab", "abacus", "Abbey", "abc", "basics", "zoo"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Headwords(dictionary.LookupByPrefix(c.prefix)), c.found) << c.prefix;
    EXPECT_TRUE(dictionary.LookupByPrefix("zzz").AtEnd());
}

TEST_F(CompiledFormat40Test, TellsItsSubPOSLayoutsApartByTheShortLayoutMark)
{
    // Abbey's first text is exactly 40 bytes long, and abacus has short ones. For ab the three
    // texts are empty, and the views are still expected to be present, not a missing optional.
    const struct {
        std::string headword;
        SourceSubPOSViews texts;
    } cases[] = {
        {"abacus", {"cnt", "x", "____"}},
        {"Abbey", {"a long sub-POS text of 40 bytes, no more", "mid", "end"}},
        {"ab", {}},
    };
    for (const auto& c : cases) {
        const FinePOS_EX finePOS = FinePOSOf(c.headword);
        // The same record is read in two ways, as a SourceSubPOS and as views of its texts, and
        // both have to agree with the row.
        EXPECT_EQ(finePOS.GetSourceSubPOS(), SourceSubPOS::From(c.texts[0], c.texts[1], c.texts[2])) << c.headword;
        EXPECT_EQ(finePOS.GetSourceSubPOSViews(), std::optional(c.texts)) << c.headword;
    }
}

TEST_F(CompiledFormat40Test, WidensItsFiftyEightAttributeBits)
{
    // Fifty-eight bits fill one word of 32 and 26 bits of the next. The values set bits 0 and 31
    // of the first word and bits 0 and 25 of the second, the ends of both ranges, so a shift or a
    // cut at either end shows. The third word has no source bits and has to be zero.
    EXPECT_EQ(dictionary.GetAttributeBits(), (AttributeBits{{0x80000001u, 0x02000001u, 0}}));
    const Paraphrase_EX abbey = FinePOSOf("Abbey").GetParaphrases().Current();
    EXPECT_EQ(abbey.GetParaphraseAttributeBits(), (AttributeBits{{1, 0x02000000u, 0}}));
}

TEST_F(CompiledFormat40Test, ReadsItsRecordsWithTheFormat40Bits)
{
    const FinePOS_EX abc = FinePOSOf("abc");
    EXPECT_TRUE(abc.GetFinePOSFlagA());
    EXPECT_TRUE(abc.IsDomainSpecific());
    EXPECT_FALSE(abc.GetFinePOSFlagG());
    EXPECT_EQ(abc.GetFinePOSItems(), (FinePOSItems{{4, 2}}));
    const FinePOS_EX basics = FinePOSOf("basics");
    // Locators are compared because the two handles were obtained separately; an equal locator in
    // one dictionary means the same record.
    EXPECT_EQ(basics.GetCFLeader().GetLocator(), abc.GetLocator());
    EXPECT_EQ(basics.GetFinePOSItems(), (FinePOSItems{{4, 2}}));
    EXPECT_EQ(basics.GetParaphrases().Current().GetTranslation(), Sjis(u8"基礎"));
    std::vector<std::string> group;
    // The walk starts from basics, a member, yet it is expected to list the whole group with the
    // leader abc first.
    for (auto it = basics.GetCFMembers(); !it.AtEnd(); it.Advance())
        group.push_back(it.Current().GetEntry().GetHeadword());
    EXPECT_EQ(group, (std::vector<std::string>{"abc", "basics"}));
    const SemanticSlots slots = abc.GetParaphrases().Current().GetSemanticSlots();
    EXPECT_EQ(slots[1].SlotFlags(), 2);
    EXPECT_EQ(slots[1].codes[0], 30);
    EXPECT_TRUE(FinePOSOf("zoo").GetSkipBit());
}

TEST_F(CompiledFormat40Test, OffersTheFormat40Interfaces)
{
    // An interface name this format does not offer gives null, not an exception.
    EXPECT_EQ(dictionary.GetInterface("CannotBeginAndEndSentInterface_"), nullptr);
    EXPECT_NE(dynamic_cast<Dictionary_EX_40Compiled_LearningInterface*>(dictionary.GetLearningInterface(false)),
              nullptr);
    EXPECT_EQ(dictionary.GetAlmightyIdiomInterface()->GetIdiomItems(1)->at(0).text, "?!");
    EXPECT_TRUE(dictionary.GetGrammaticalFormWordsInterface()->Contains("OF"));
    // The tests that open this fixture through links rely on the same id to recognise it.
    EXPECT_EQ(dictionary.GetId(), 7);
}

TEST(CompiledEntries, OfTheTwoFormatsAreNeverTheSameEvenAtOneLocator)
{
    const Dictionary_EX five = OpenCompiledDictionaryFile(test::SystemFixture());
    const Dictionary_EX four = OpenCompiledDictionaryFile(test::System40Fixture());
    const Entry_EX fourEntry = four.Begin().Current();
    const DWORD locator = static_cast<const EntryRep_EX_Compiled*>(fourEntry.GetRep())->GetLocator();
    // The locator of a 4.0 entry is handed to the 5.0 dictionary, so the two entries agree in
    // their number and differ in the dictionary they belong to.
    const Entry_EX fiveEntry = static_cast<DictionaryRep_EX_Compiled*>(five.GetRep())->MakeEntry(locator);
    // Asked from both sides, since the answer must not depend on which entry does the comparing.
    EXPECT_FALSE(fiveEntry.IsSameEntry(fourEntry));
    EXPECT_FALSE(fourEntry.IsSameEntry(fiveEntry));
    // Two handles from separate Begin calls on one dictionary do match, so a comparison that
    // always said no would fail here.
    EXPECT_TRUE(fourEntry.IsSameEntry(four.Begin().Current()));
}

} // namespace
