// The format 5.0 fixture, compiled by the writer from fixtures/system.dict, read back
// through every look-up, iterator and interface of a compiled dictionary.
#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/CompiledFormat.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/DictionaryInfo.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/WordLists.h"
#include "engine/enja/dict/test/CompiledFixtures.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/dict/test/TypedInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace enja;
using enja::test::Sjis;

// Counts how often a look-up reports that headwords longer than its text may exist.
class CountingCallback : public MaybeAnyLongerCallback {
public:
    void MaybeAnyLonger() override { ++calls; }
    int calls = 0;
};

// Taking the iterator by value leaves the caller's where it was. Words come in the iterator's
// order with repeats kept, so two rows for "lead" show as two elements.
std::vector<std::string> Headwords(ForwardIterator<Entry_EX> it)
{
    std::vector<std::string> words;
    for (; !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetHeadword());
    return words;
}

// Collects the translations as stored, in the mixed notation with "-" at the stem boundary, not
// their inflected kana.
std::vector<std::string> Translations(const FinePOS_EX& finePOS)
{
    std::vector<std::string> texts;
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
        texts.push_back(it.Current().GetTranslation());
    return texts;
}

// Names each member of the CF group by the headword of its entry, so a group that spans several
// entries can be compared as a plain list of words.
std::vector<std::string> EntriesOfMembers(const FinePOS_EX& finePOS)
{
    std::vector<std::string> words;
    for (auto it = finePOS.GetCFMembers(); !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetEntry().GetHeadword());
    return words;
}

// A slot counts as empty when its flags are zero and it has neither codes nor a first name; the
// second name is not looked at.
bool AreEmpty(const SemanticSlots& slots)
{
    return std::all_of(slots.begin(), slots.end(), [](const FeatureSet& set) {
        return set.SlotFlags() == 0 && set.CodeCount() == 0 && FeatureSet::NameText(set.firstName).empty();
    });
}

// GoogleTest builds a new fixture object for each test, so each starts with a newly opened
// dictionary and nothing that an earlier test looked up or had made carries over.
class CompiledDictionaryTest : public ::testing::Test {
protected:
    // The index-th FinePOS of the first entry found for the headword.
    FinePOS_EX FinePOSOf(std::string_view headword, int index = 0) const
    {
        // The headword must be in the fixture and the index below its number of FinePOSes, because
        // the iterators are read here without asking AtEnd first.
        auto finePOSes = dictionary.LookupByText(headword).Current().GetFinePOSes();
        for (int i = 0; i < index; ++i)
            finePOSes.Advance();
        return finePOSes.Current();
    }
    Paraphrase_EX ParaphraseOf(std::string_view headword, int finePOS = 0, int index = 0) const
    {
        auto paraphrases = FinePOSOf(headword, finePOS).GetParaphrases();
        for (int i = 0; i < index; ++i)
            paraphrases.Advance();
        return paraphrases.Current();
    }

    Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
};

TEST_F(CompiledDictionaryTest, ReadsTheHeader)
{
    // Pins the representation: the file must be opened by the format 5.0 reader, not merely by
    // some reader that gives the same answers.
    EXPECT_NE(dynamic_cast<DictionaryRep_EX_50Compiled*>(dictionary.GetRep()), nullptr);
    EXPECT_EQ(dictionary.GetId(), 42);
    EXPECT_FALSE(dictionary.IsWritable());
    const AttributeBits bits = dictionary.GetAttributeBits();
    EXPECT_EQ(bits.words[0], 0x80000001u);
    EXPECT_EQ(bits.words[1], 0x06000001u);
    EXPECT_EQ(bits.words[2], 0x00008000u);
    // The name asked for lacks the trailing underscore of the class, unlike the names of the
    // word-list interfaces.
    auto* info = dynamic_cast<MiscelaneousDictionaryInfoInterface_*>(
        dictionary.GetInterface("MiscelaneousDictionaryInfoInterface"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetNumberOfEntries(), 30u);
    // The size is asked of the file system, so a fixture that is compiled anew to another length
    // needs no change here.
    EXPECT_EQ(info->GetFileSize(), std::filesystem::file_size(test::SystemFixture()));
    EXPECT_FALSE(info->IsModifiable());
}

TEST_F(CompiledDictionaryTest, WalksTheEntryTableBothWays)
{
    std::vector<std::string> forward;
    auto it = dictionary.Begin();
    EXPECT_TRUE(it.AtBegin());
    for (; !it.AtEnd(); it.Next())
        forward.push_back(it.Current().GetHeadword());
    ASSERT_EQ(forward.size(), 30u);
    // Begin and End walk the entry table, whose last headword is "zebra"; the look-up index has
    // another order and ends with kana, as the empty-prefix test shows.
    EXPECT_EQ(forward.front(), "a");
    EXPECT_EQ(forward[8], "lead");
    EXPECT_EQ(forward.back(), "zebra");
    EXPECT_TRUE(it.Equals(dictionary.End()));
    it.Next(); // stays at the closing word
    EXPECT_TRUE(it.Equals(dictionary.End()));
    EXPECT_THROW(it.Current(), std::logic_error);

    std::vector<std::string> backward;
    // End() stands past the last entry, so each turn steps back before it reads; reading first
    // would throw as above. The loop stops once the first entry has been read.
    for (auto back = dictionary.End(); !back.AtBegin();) {
        back.Previous();
        backward.push_back(back.Current().GetHeadword());
    }
    EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

TEST_F(CompiledDictionaryTest, LooksTextsUpInTheIndex)
{
    const struct {
        std::string text;
        std::vector<std::string> found;
        // One when the row the search lands on begins with the text, an exact match included,
        // otherwise zero. So "b" finds no entry but reports once, and the empty text, with which
        // every key begins, does too.
        int callbacks;
    } cases[] = {
        {"apple", {"apple", "Apple"}, 1},     // equal keys in row order
        {"APPLE", {"apple", "Apple"}, 1},     // ASCII letters fold
        {"lead", {"lead", "lead"}, 1},
        {"read", {"read"}, 1},
        {"ap", {}, 1},                        // absent, but keys begin with it
        {"b", {}, 1},
        {"apricot", {}, 0},                   // absent, and no key begins with it
        {"zz", {}, 0},                        // after every key
        {Sjis(u8"ア"), {Sjis(u8"ア")}, 1},    // the trail byte 41 is no 'A' to fold
        {Sjis(u8"ヂ"), {Sjis(u8"ヂ")}, 1},
        {"", {}, 1},
    };
    for (const auto& c : cases) {
        // A new counter for each case, since the expected numbers are per look-up and not running
        // totals.
        CountingCallback callback;
        EXPECT_EQ(Headwords(dictionary.LookupByText(c.text, &callback)), c.found) << c.text;
        EXPECT_EQ(callback.calls, c.callbacks) << c.text;
    }
}

TEST_F(CompiledDictionaryTest, EqualKeysGiveEveryEntryInRowOrder)
{
    // Both entries have the same headword, so only a field from inside them can show their order;
    // the source parts of speech, 22 and 54, do that.
    std::vector<WORD> parts;
    for (auto it = dictionary.LookupByText("lead"); !it.AtEnd(); it.Advance())
        parts.push_back(it.Current().GetFinePOSes().Current().GetSourcePOS());
    EXPECT_EQ(parts, (std::vector<WORD>{22, 54}));
}

TEST_F(CompiledDictionaryTest, ACompositeLookUpKeepsItsCompiledMemberOpen)
{
    // The composite and its member are let go before the look-up is read.
    auto found = NewComposite({OpenCompiledDictionaryFile(test::SystemFixture())}).LookupByText("lead");
    // Everything read from here on must be kept alive by the iterator alone, the mapped file
    // included.
    std::vector<WORD> parts;
    for (; !found.AtEnd(); found.Advance())
        parts.push_back(found.Current().GetFinePOSes().Current().GetSourcePOS());
    EXPECT_EQ(parts, (std::vector<WORD>{22, 54}));
}

TEST_F(CompiledDictionaryTest, ResumedLookupsFindWhatFreshOnesFind)
{
    // Each sequence runs on one dictionary; each text's answer must be the answer of a
    // dictionary that looks it up first.
    const std::vector<std::vector<std::string>> sequences = {
        {"appl", "apple", "appli", "application", "apply"},
        {"appl", "apt", "ap", "apple"},
        {"zebr", "zebras", "zebra", "apple"},
        {"lead", "leads", "lead"},
        {"APPL", "apple", "APPLY"},
        {Sjis(u8"ヂヂ"), Sjis(u8"ヂヂヂ"), Sjis(u8"ヂ")}, // past every key
    };
    // One dictionary serves a whole sequence and can carry search state from text to text, while
    // the other is opened anew for every text. The sequences lengthen a text, shorten it, jump
    // backwards, repeat it and change its case, which are the moves that could mislead a search
    // resumed from an earlier position.
    for (const auto& sequence : sequences) {
        const Dictionary_EX resumed = OpenCompiledDictionaryFile(test::SystemFixture());
        for (const auto& text : sequence) {
            const Dictionary_EX fresh = OpenCompiledDictionaryFile(test::SystemFixture());
            CountingCallback resumedCalls, freshCalls;
            EXPECT_EQ(Headwords(resumed.LookupByText(text, &resumedCalls)),
                      Headwords(fresh.LookupByText(text, &freshCalls)))
                << text;
            // The report of longer headwords must match too, as it could go wrong while the
            // entries found are still right.
            EXPECT_EQ(resumedCalls.calls, freshCalls.calls) << text;
        }
    }
}

// The cast to a reference throws std::bad_cast for a dictionary that is not compiled, which ends
// the test instead of handing on a null.
const DictionaryRep_EX_Compiled& CompiledRepOf(const Dictionary_EX& dictionary)
{
    return dynamic_cast<const DictionaryRep_EX_Compiled&>(*dictionary.GetRep());
}

// The first row that a binary search over the rows as they lie finds not before the text.
DWORD BinarySearchRow(const DictionaryRep_EX_Compiled& rep, const std::string& text)
{
    DWORD first = 0;
    // Probes must halve in just this way, because over rows out of order the result depends on
    // which rows are compared. With 30 rows the first probe is row 15: if its key is before the
    // text, the search goes on with first 16 and count 14, otherwise with count 15.
    for (DWORD count = rep.RowCount(); count > 0;) {
        const DWORD half = count / 2;
        // Only the text's length is compared, so a key that begins with the text counts as equal
        // and not as before it; the search for "ap" can therefore land on "app".
        if (CompareNoCaseSjisN(rep.RowKey(first + half), text.c_str(), text.size()) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

// Whether a look-up must tell that longer headwords may exist: the row a binary search
// finds begins with the text.
bool BinarySearchTellsLonger(const Dictionary_EX& dictionary, const std::string& text)
{
    const auto& rep = CompiledRepOf(dictionary);
    const DWORD row = BinarySearchRow(rep, text);
    // The row equals RowCount when every probed key was before the text, so the range test must
    // come before RowKey.
    return row < rep.RowCount() && CompareNoCaseSjisN(rep.RowKey(row), text.c_str(), text.size()) == 0;
}

// The headwords a look-up must give: those of the rows equal to the text from the first row
// that a binary search over the rows as they lie finds not before it.
std::vector<std::string> BinarySearchHeadwords(const Dictionary_EX& dictionary, const std::string& text)
{
    auto& rep = const_cast<DictionaryRep_EX_Compiled&>(CompiledRepOf(dictionary));
    const DWORD first = BinarySearchRow(rep, text);
    std::vector<std::string> words;
    // The whole key is compared here, unlike in the search, so landing on "app" gives nothing for
    // "ap". The walk ends at the first unequal row; in a disordered index, equal rows further on
    // are not part of the answer.
    for (DWORD row = first; row < rep.RowCount() && CompareHeadwords(rep.RowKey(row), text.c_str()) == 0; ++row)
        words.push_back(rep.MakeEntry(rep.RowEntry(row)).GetHeadword());
    return words;
}

// Every key of the index, its beginnings, and texts just before and after it.
std::vector<std::string> TextsAroundKeys(const Dictionary_EX& dictionary)
{
    const auto& rep = CompiledRepOf(dictionary);
    // Beside the keys stand the empty text, a lone NUL, a text with a NUL inside, a byte above
    // ASCII, a capital, and "{", which follows "z" in ASCII. The explicit length 3 is needed,
    // since a plain literal would end at its inner NUL.
    std::vector<std::string> texts = {"", std::string(1, '\0'), std::string("a\0p", 3), "\xff", "A", "{"};
    for (DWORD row = 0; row < rep.RowCount(); ++row) {
        const std::string key = rep.RowKey(row);
        // Cuts by bytes, not characters, so a double-byte kana key also yields its lead byte
        // alone.
        for (std::size_t length = 1; length <= key.size(); ++length)
            texts.push_back(key.substr(0, length));
        texts.push_back(key + "a");
        texts.push_back(key + "\xff");
        std::string upper = key;
        // Raises bytes without regard to Shift-JIS: the trail byte 61 of "ヂ" becomes 41, which
        // makes it "ア", another headword. A look-up that folded trail bytes would confuse the two.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
        texts.push_back(upper);
    }
    return texts;
}

// Every beginning of a key tells that longer headwords may exist: none is refused before
// the search by the dictionary's filter of the keys' first bytes.
TEST_F(CompiledDictionaryTest, LookupsOverKeysInOrderFindTheRowsOfABinarySearch)
{
    // One dictionary answers all the texts in turn, so this also covers look-ups that follow many
    // others.
    for (const auto& text : TextsAroundKeys(dictionary)) {
        CountingCallback calls;
        EXPECT_EQ(Headwords(dictionary.LookupByText(text, &calls)), BinarySearchHeadwords(dictionary, text)) << text;
        EXPECT_EQ(calls.calls > 0, BinarySearchTellsLonger(dictionary, text)) << text;
    }
}

// Points the index entry of row "apply", which follows "application", at `key`, appended
// to the end of the dictionary's bytes.
void GiveApplyTheKey(std::string& bytes, const char* key)
{
    // This dictionary is opened before the bytes change and is used only to find the row and the
    // place of the index table.
    const Dictionary_EX original = test::OpenBytes(bytes);
    const auto& rep = CompiledRepOf(original);
    DWORD row = 0;
    while (row < rep.RowCount() && std::string_view(rep.RowKey(row)) != "apply")
        ++row;
    // A failed ASSERT returns from this helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_LT(row, rep.RowCount());
    ASSERT_STREQ(rep.RowKey(row - 1), "application");
    // The size must be taken before the append, for it is then the offset at which the new key
    // will begin. Key words are four bytes each, so the row's word lies 4 * row into the table.
    // The entry word is left alone, and the row still leads to the entry "apply".
    test::SetWordAt(bytes, std::size_t{rep.Image().GetHeader().indexKeys} + 4 * std::size_t{row},
                    static_cast<DWORD>(bytes.size()));
    bytes.append(key).push_back('\0');
}

// Searches tell most rows apart by their first eight bytes; rows that share them are
// told apart by the bytes after. Row "apply" gets a key that shares its first eight
// bytes with the row before, "application", and keeps its place.
TEST(CompiledDictionaryLongKeys, LookupsFindTheRowsOfABinarySearchPastTheFirstEightBytes)
{
    std::string bytes = test::FileBytes(test::SystemFixture());
    // "applicationz" agrees with "application" in the first eight bytes, "applicat", and sorts
    // after it, so the index stays in order.
    ASSERT_NO_FATAL_FAILURE(GiveApplyTheKey(bytes, "applicationz"));
    const Dictionary_EX changed = test::OpenBytes(bytes);
    // The capitals show that bytes past the eighth are folded too; the headword is still "apply",
    // since only the index key was replaced.
    EXPECT_EQ(Headwords(changed.LookupByText("APPLICATIONZ")), std::vector<std::string>{"apply"});
    for (const auto& text : TextsAroundKeys(changed))
        EXPECT_EQ(Headwords(changed.LookupByText(text)), BinarySearchHeadwords(changed, text)) << text;
}

// Row "apply" gets a key that shares its first eight bytes with the row before,
// "application", but comes before it past them: the keys are out of order, though no
// row's first eight bytes come before those of the row before.
TEST(CompiledDictionaryKeysOutOfOrder, RowsOutOfOrderPastTheirFirstEightBytesAreSearchedAsTheyLie)
{
    // "applicata" differs from "application" at the ninth byte, "a" before "i"; "applicat" ends
    // after the eighth. Both belong before the row they follow, which the first eight bytes alone
    // cannot tell.
    for (const char* key : {"applicata", "applicat"}) {
        std::string bytes = test::FileBytes(test::SystemFixture());
        ASSERT_NO_FATAL_FAILURE(GiveApplyTheKey(bytes, key));
        for (const auto& text : TextsAroundKeys(test::OpenBytes(bytes))) {
            // Opened for every text, so that no answer can rest on state left by an earlier
            // look-up in the disordered index.
            const Dictionary_EX fresh = test::OpenBytes(bytes);
            EXPECT_EQ(Headwords(fresh.LookupByText(text)), BinarySearchHeadwords(fresh, text)) << key << " " << text;
        }
    }
}

TEST(CompiledDictionaryKeysOutOfOrder, LookupsFindTheRowsOfABinarySearchOverTheRowsAsTheyLie)
{
    std::string bytes = test::FileBytes(test::SystemFixture());
    const Dictionary_EX original = test::OpenBytes(bytes);
    const auto& header = CompiledRepOf(original).Image().GetHeader();
    // With 30 rows this is row 28, and it changes places with row 1.
    const DWORD last = CompiledRepOf(original).RowCount() - 2;
    // Different first bytes ensure that the swap disorders the rows within their first eight
    // bytes, the opposite of the case tested before.
    ASSERT_NE(CompiledRepOf(original).RowKey(1)[0], CompiledRepOf(original).RowKey(last)[0]);
    // The second row and the one before the last change places.
    for (const std::size_t table : {std::size_t{header.indexKeys}, std::size_t{header.indexEntries}}) {
        // Row 1 has its word four bytes into each table. Keys and entries are both exchanged, so
        // every key still leads to its own entry and only the order of the rows is broken.
        const DWORD second = test::WordAt(bytes, table + 4);
        test::SetWordAt(bytes, table + 4, test::WordAt(bytes, table + 4 * std::size_t{last}));
        test::SetWordAt(bytes, table + 4 * std::size_t{last}, second);
    }
    const Dictionary_EX shuffled = test::OpenBytes(bytes);
    for (const auto& text : TextsAroundKeys(shuffled)) {
        const Dictionary_EX fresh = test::OpenBytes(bytes);
        EXPECT_EQ(Headwords(fresh.LookupByText(text)), BinarySearchHeadwords(fresh, text)) << text;
    }
}

// A paraphrase's optional words follow its fixed bytes in the order of their bits, each
// present one four bytes long; bits outside the three are no optional words.
TEST(CompiledParaphraseLayout, OptionalWordsLieAfterThoseOfLowerBits)
{
    using namespace enja::compiled;
    const DWORD slots = DWORD{1} << kSlotsWordBit;
    const DWORD note = DWORD{1} << kNoteWordBit;
    const DWORD attributes = DWORD{1} << kAttributesWordBit;
    // F1 in the top byte leaves bits 25, 26 and 27 clear, which are the three optional-word bits.
    const DWORD others = 0xF1FFFFFFu; // every bit but the three
    const struct {
        DWORD word2;
        // For an absent word the column gives the place it would take, after the present words of
        // lower bits. With slots and attributes set, the slots lie at 16, a note would go to 20,
        // the attributes lie at 20, and the record ends at 24.
        std::size_t slotsAt, noteAt, attributesAt, bytes;
    } cases[] = {
        {0, 16, 16, 16, 16},
        {others, 16, 16, 16, 16},
        {slots, 16, 20, 20, 20},
        {note, 16, 16, 20, 20},
        {attributes, 16, 16, 16, 20},
        {slots | note, 16, 20, 24, 24},
        {slots | attributes | others, 16, 20, 20, 24},
        {note | attributes, 16, 16, 20, 24},
        {slots | note | attributes | others, 16, 20, 24, 28},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParaphraseOptionalAt(c.word2, kSlotsWordBit), c.slotsAt) << std::hex << c.word2;
        EXPECT_EQ(ParaphraseOptionalAt(c.word2, kNoteWordBit), c.noteAt) << std::hex << c.word2;
        EXPECT_EQ(ParaphraseOptionalAt(c.word2, kAttributesWordBit), c.attributesAt) << std::hex << c.word2;
        EXPECT_EQ(ParaphraseRecordBytes(c.word2), c.bytes) << std::hex << c.word2;
        // No optional word has a bit below bit 0, so the answer is the length of the fixed part
        // whatever else is set.
        EXPECT_EQ(ParaphraseOptionalAt(c.word2, 0), kParaphraseFixedBytes) << std::hex << c.word2;
    }
}

TEST_F(CompiledDictionaryTest, PrefixLookupsWalkTheIndexOnDemand)
{
    // Prefixes fold case as whole texts do, so "APPL" finds "apple" as well as "Apple", and both
    // rows of "lead" are given.
    const struct {
        std::string prefix;
        std::vector<std::string> found;
    } cases[] = {
        {"app", {"app", "apple", "Apple", "application", "apply"}},
        {"APPL", {"apple", "Apple", "application", "apply"}},
        {"lea", {"lead", "lead"}},
        {"apq", {}}, // the first row at or after it does not begin with it
        {"zz", {}},
        {"zebra", {"zebra"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Headwords(dictionary.LookupByPrefix(c.prefix)), c.found) << c.prefix;
}

TEST_F(CompiledDictionaryTest, AnEmptyPrefixWalksTheWholeIndexInCollationOrder)
{
    const auto all = Headwords(dictionary.LookupByPrefix(""));
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all.front(), "a");
    // Kana keys collate after the ASCII ones, although the entry table itself ends with "zebra".
    EXPECT_EQ(all[all.size() - 2], Sjis(u8"ア"));
    EXPECT_EQ(all.back(), Sjis(u8"ヂ"));
    // Gives the word's position in the walk; a word that is absent would give 30, the position
    // past the last.
    const auto at = [&](const std::string& word) { return std::find(all.begin(), all.end(), word) - all.begin(); };
    // The period collates before letters, so at the second character "e.g." precedes "eat".
    EXPECT_LT(at("e.g."), at("eat"));
    EXPECT_LT(at("Mr."), at("New York"));
    EXPECT_LT(at("New York"), at("peruse"));
}

TEST_F(CompiledDictionaryTest, PrefixIteratorCopiesMoveOnTheirOwn)
{
    auto it = dictionary.LookupByPrefix("app");
    auto copy = it;
    it.Advance();
    // The copy holds a position of its own and stays at "app" while the original moves on.
    EXPECT_EQ(copy.Current().GetHeadword(), "app");
    EXPECT_EQ(it.Current().GetHeadword(), "apple");
    EXPECT_FALSE(it.Equals(copy));
    copy.Advance();
    // Equality goes by position: the two iterators were advanced separately and are equal again
    // once both stand on the same row.
    EXPECT_TRUE(it.Equals(copy));
}

TEST_F(CompiledDictionaryTest, ReadsEveryFieldOfAFinePOS)
{
    // The values expected here and below are those written in fixtures/system.dict, so a change to
    // that text has to be carried over to these tests.
    const FinePOS_EX read = FinePOSOf("read");
    EXPECT_EQ(read.GetSourcePOS(), 54);
    EXPECT_EQ(read.GetFinePOSClass(), 2);
    EXPECT_TRUE(read.GetFinePOSFlagA());
    EXPECT_FALSE(read.GetFinePOSFlagB());
    EXPECT_TRUE(read.GetFinePOSFlagC());
    EXPECT_FALSE(read.GetFinePOSFlagD());
    EXPECT_EQ(read.GetReadingGrade(), 2);
    EXPECT_EQ(read.GetFinePOSWeight(), -3);
    EXPECT_EQ(read.GetSourceSubPOS(), SourceSubPOS::From("tr", "obj", "past"));
    EXPECT_EQ(read.GetSourceSubPOSText()->Text(2), "past");
    // The items come in stored order as pairs; "study", a member of the same CF group, is later
    // expected to give the same two.
    EXPECT_EQ(read.GetFinePOSItems(), (FinePOSItems{{7, 300}, {12, 40}}));
    EXPECT_EQ(read.GetFinePOSItemCount(), 2);
    EXPECT_EQ(read.GetTag(), 0);
    EXPECT_EQ(Translations(read), (std::vector<std::string>{Sjis(u8"読m-"), Sjis(u8"読書su-")}));
}

TEST_F(CompiledDictionaryTest, ReadsTheSkipAndDomainFlagsAndTheReadingGrade)
{
    // "eat" appears with both of its FinePOSes, whose bits and grades differ, which shows that
    // they are read per FinePOS and not per entry.
    const struct {
        std::string headword;
        int finePOS;
        bool skip;
        bool domainSpecific;
        int grade;
    } cases[] = {
        {"eat", 0, true, false, 3}, {"eat", 1, false, false, 0}, {"quickly", 0, false, true, 1},
        {"read", 0, false, false, 2}, {"study", 0, false, false, 1}, {"seven", 0, true, true, 0},
    };
    for (const auto& c : cases) {
        const FinePOS_EX finePOS = FinePOSOf(c.headword, c.finePOS);
        EXPECT_EQ(finePOS.GetSkipBit(), c.skip) << c.headword;
        EXPECT_EQ(finePOS.IsDomainSpecific(), c.domainSpecific) << c.headword;
        EXPECT_EQ(finePOS.GetReadingGrade(), c.grade) << c.headword;
    }
    const FinePOS_EX seven = FinePOSOf("seven");
    EXPECT_EQ(seven.GetFinePOSClass(), 7);
    // "seven" sets flags A, C, E, F and G together, so a flag read from a wrong bit is more likely
    // to show than with one flag alone.
    EXPECT_TRUE(seven.GetFinePOSFlagA() && seven.GetFinePOSFlagC() && seven.GetFinePOSFlagE() &&
                seven.GetFinePOSFlagF() && seven.GetFinePOSFlagG());
}

TEST_F(CompiledDictionaryTest, ReadsTheSubPOSLayouts)
{
    // The first text of "book" has 28 characters, 29 with a closing NUL, which is over the limit
    // of 24. "app" has no texts at all and stands for the empty layout.
    const struct {
        std::string headword;
        SourceSubPOSViews texts;
    } cases[] = {
        {"apple", {"cnt", "Xfruit", "grown"}},
        // Packed after a 0xFF byte because one text is longer than 24 bytes; the middle one is empty.
        {"book", {"a text of twenty-nine bytes.", "", "end"}},
        {"app", {}},
    };
    for (const auto& c : cases) {
        const FinePOS_EX finePOS = FinePOSOf(c.headword);
        EXPECT_EQ(finePOS.GetSourceSubPOS(), SourceSubPOS::From(c.texts[0], c.texts[1], c.texts[2])) << c.headword;
        // The views read the same texts in the mapped file, and stay as they were after
        // other FinePOSes are read.
        const std::optional<SourceSubPOSViews> views = finePOS.GetSourceSubPOSViews();
        (void)FinePOSOf("read").GetSourceSubPOSText();
        // The views must be present even for "app", where they hold three empty texts; an absent
        // optional would mean that the reader offers no views.
        ASSERT_TRUE(views.has_value()) << c.headword;
        EXPECT_EQ(*views, c.texts) << c.headword;
    }
}

TEST_F(CompiledDictionaryTest, ReadsEveryFieldOfAParaphrase)
{
    const Paraphrase_EX book = ParaphraseOf("book");
    EXPECT_EQ(book.GetTranslation(), Sjis(u8"本"));
    EXPECT_EQ(book.GetTranslationInflectionPattern(), 134);
    // The lowest 16-bit number and, next, a word with all bits set would expose a wrong width or a
    // lost sign.
    EXPECT_EQ(book.GetParaphraseWeight(), -32768);
    EXPECT_EQ(book.GetParaphraseWord(), 0xFFFFFFFFu);
    EXPECT_EQ(book.GetParaphraseNote(), "(NP* :+wo:Acc)");
    EXPECT_EQ(book.GetParaphraseAttributeBits(), (AttributeBits{{2, 0, 0}}));
    // The bits exist, yet no pointer to them is given here, so a caller has to be ready to take
    // them by value.
    EXPECT_EQ(book.GetParaphraseAttributeBitsPointer(), nullptr);
    EXPECT_EQ(book.GetFinePOS().GetLocator(), FinePOSOf("book").GetLocator());

    const SemanticSlots slots = book.GetSemanticSlots();
    EXPECT_EQ(slots[0].SlotFlags(), 5);
    // Ten codes are read back, more than the eight that user-written slot text can give.
    EXPECT_EQ(slots[0].CodeCount(), 10);
    EXPECT_EQ(slots[0].codes[9], 10);
    // A name of twelve bytes has no NUL and is read as twelve characters.
    EXPECT_EQ(FeatureSet::NameText(slots[0].firstName), "twelve-bytes");
    EXPECT_EQ(FeatureSet::NameText(slots[0].secondName), "second");
    // An empty slot between filled ones keeps its place; the codes of the third slot do not move
    // up.
    EXPECT_EQ(slots[1].CodeCount(), 0);
    // Codes are signed, and negative ones must survive reading.
    EXPECT_EQ(slots[2].codes[0], -7);
    EXPECT_EQ(slots[2].CodeCount(), 1);

    const Paraphrase_EX quiet = ParaphraseOf("quiet");
    EXPECT_EQ(quiet.GetParaphraseClass(), 3);
    EXPECT_TRUE(quiet.GetParaphraseFlagA());
    const Paraphrase_EX seven = ParaphraseOf("seven");
    EXPECT_EQ(seven.GetTranslationInflectionPattern(), 511);
    EXPECT_EQ(seven.GetParaphraseClass(), 2);
    EXPECT_FALSE(seven.GetParaphraseFlagA());
}

TEST_F(CompiledDictionaryTest, OptionalWordsTakeTheNextFreePlace)
{
    // A note and an attribute set without semantic slots.
    const Paraphrase_EX high = ParaphraseOf("high");
    // Without slots the note takes the first optional place, offset 16, and the attributes follow
    // at 20; a reader that used fixed places would mix them up.
    EXPECT_EQ(high.GetParaphraseNote(), "(NP* :+ga:Nom)");
    EXPECT_EQ(high.GetParaphraseAttributeBits(), (AttributeBits{{0x4, 0x2, 0x8000}}));
    EXPECT_TRUE(AreEmpty(high.GetSemanticSlots()));
    // None at all.
    const Paraphrase_EX app = ParaphraseOf("app");
    EXPECT_EQ(app.GetParaphraseNote(), "");
    EXPECT_TRUE(app.GetParaphraseAttributeBits().IsZero());
    // The pointer leads to empty slots even though the record stores none, so it can be
    // dereferenced here without a test.
    EXPECT_TRUE(AreEmpty(*app.GetSemanticSlotsPointer()));
}

TEST_F(CompiledDictionaryTest, KeepsDecodedSlotsForAsLongAsTheDictionary)
{
    const SemanticSlots* first = ParaphraseOf("apple").GetSemanticSlotsPointer();
    const SemanticSlots* again = ParaphraseOf("apple").GetSemanticSlotsPointer();
    // Each call of ParaphraseOf makes a new paraphrase object, so equal pointers show that the
    // decoded slots are kept by the dictionary and not by the object.
    EXPECT_EQ(first, again);
    // A byte comparison covers unused codes and the tails of names too, so both ways of reading
    // must fill those alike.
    EXPECT_EQ(std::memcmp(first, ParaphraseOf("apple").GetSemanticSlots().data(), sizeof(SemanticSlots)), 0);
    EXPECT_EQ(first->at(0).codes[1], -121);
    EXPECT_EQ(FeatureSet::NameText(first->at(0).firstName), "fruit");
}

// Every FinePOS of the dictionary, CF members among them, gives the slots of the first
// paraphrase its iterator gives, and nothing when the iterator gives none.
TEST_F(CompiledDictionaryTest, FirstParaphraseSlotsAreTheIteratorsFirst)
{
    // Counts FinePOSes with real slots, so that the test cannot pass merely by comparing empty
    // ones throughout.
    int withSlots = 0;
    for (auto entry = dictionary.Begin(); !entry.AtEnd(); entry.Next())
        for (auto it = entry.Current().GetFinePOSes(); !it.AtEnd(); it.Advance()) {
            const FinePOS_EX finePOS = it.Current();
            SCOPED_TRACE(entry.Current().GetHeadword());
            const std::optional<SemanticSlots> slots = finePOS.GetFirstParaphraseSlots();
            const auto paraphrases = finePOS.GetParaphrases();
            // Both ways must agree on whether there is a paraphrase at all before the slots can be
            // compared.
            ASSERT_EQ(slots.has_value(), !paraphrases.AtEnd());
            if (!slots)
                continue;
            const SemanticSlots expected = paraphrases.Current().GetSemanticSlots();
            EXPECT_EQ(std::memcmp(slots->data(), expected.data(), sizeof(SemanticSlots)), 0);
            withSlots += AreEmpty(*slots) ? 0 : 1;
        }
    EXPECT_GT(withSlots, 0);
    const std::optional<SemanticSlots> apple = FinePOSOf("apple").GetFirstParaphraseSlots();
    ASSERT_TRUE(apple);
    EXPECT_EQ(FeatureSet::NameText(apple->at(0).firstName), "fruit");
    // "study" is a CF member of the group led by "read", so its first slots must be those of the
    // leader's first paraphrase.
    const std::optional<SemanticSlots> study = FinePOSOf("study").GetFirstParaphraseSlots();
    ASSERT_TRUE(study);
    EXPECT_EQ(std::memcmp(study->data(), FinePOSOf("read").GetParaphrases().Current().GetSemanticSlots().data(),
                          sizeof(SemanticSlots)),
              0);
}

TEST(FirstParaphraseSlots, ATemporaryFinePOSReadsThemThroughItsParaphrases)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("pear").AddFinePOS();
    // Without a paraphrase the answer is no value, which differs from a value made of empty slots.
    EXPECT_FALSE(finePOS.GetFirstParaphraseSlots());
    for (const char* name : {"fruit", "tree"}) {
        SemanticSlots slots{};
        // The two paraphrases differ in this one name. The check below takes its expected name
        // from the iterator, so it holds whichever paraphrase that gives first.
        FeatureSet::SetName(slots[1].firstName, name);
        finePOS.AddParaphrase().SetSemanticSlots(slots);
    }
    const std::optional<SemanticSlots> first = finePOS.GetFirstParaphraseSlots();
    ASSERT_TRUE(first);
    const SemanticSlots expected = finePOS.GetParaphrases().Current().GetSemanticSlots();
    EXPECT_EQ(FeatureSet::NameText(first->at(1).firstName), FeatureSet::NameText(expected[1].firstName));
    EXPECT_FALSE(FeatureSet::NameText(first->at(1).firstName).empty());
}

TEST_F(CompiledDictionaryTest, BuildsTheInflectedTranslation)
{
    // The stored translation is "読m-": the stem 読 stays and the romanised ending m is conjugated
    // and written as む.
    EXPECT_EQ(ParaphraseOf("read").GetTranslationInflection(), Sjis(u8"読む"));
    EXPECT_EQ(ParaphraseOf("eat").GetTranslationInflection(), Sjis(u8"食べる"));
    EXPECT_EQ(ParaphraseOf("high").GetTranslationInflection(), Sjis(u8"高い"));
    EXPECT_EQ(ParaphraseOf("apply").GetTranslationInflection(), Sjis(u8"適用する"));
}

TEST_F(CompiledDictionaryTest, CFMembersReadTheirLeadersParaphrasesAndItems)
{
    const FinePOS_EX study = FinePOSOf("study");
    const FinePOS_EX read = FinePOSOf("read");
    // Locators are compared because the two FinePOS objects are made separately and only denote
    // the same record.
    EXPECT_EQ(study.GetCFLeader().GetLocator(), read.GetLocator());
    EXPECT_EQ(study.GetCFLeader().GetEntry().GetHeadword(), "read");
    EXPECT_EQ(Translations(study), Translations(read));
    EXPECT_EQ(study.GetFinePOSItems(), read.GetFinePOSItems());
    // The two domains of "study" are the two items of its leader.
    EXPECT_EQ(study.GetDomainCount(), 2);
    EXPECT_EQ(study.GetDomains(), read.GetFinePOSItems());
    EXPECT_EQ(read.GetDomains(), read.GetFinePOSItems());
    // Everything else comes from the member's own record.
    EXPECT_EQ(study.GetSourcePOS(), 51);
    EXPECT_EQ(study.GetReadingGrade(), 1);
    EXPECT_EQ(FinePOSOf("peruse").GetSourceSubPOS(), SourceSubPOS::From("tr"));
    // The paraphrases a member reads belong to the leader.
    auto paraphrase = study.GetParaphrases().Current();
    EXPECT_EQ(paraphrase.GetFinePOS().GetLocator(), read.GetLocator());
}

TEST_F(CompiledDictionaryTest, CFGroupsAreWalkedFromTheirLeader)
{
    // The leader comes first whichever member the walk starts from. The order is that of the links
    // and not of the alphabet, since "peruse" follows "read".
    const std::vector<std::string> readGroup{"read", "peruse", "study"};
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("read")), readGroup);
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("peruse")), readGroup);
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("study")), readGroup);
    // With an item array the next member's word follows it; without, it takes its place.
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("jog")), (std::vector<std::string>{"run", "jog"}));
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("walk")), (std::vector<std::string>{"walk", "stroll"}));
    // A FinePOS that joined no group is the only member of its own.
    EXPECT_EQ(EntriesOfMembers(FinePOSOf("app")), (std::vector<std::string>{"app"}));
}

TEST_F(CompiledDictionaryTest, AnEntryWithoutFinePOSesHasAnEmptyList)
{
    // This headword needs its own look-up, because FinePOSOf would read a FinePOS that the entry
    // does not have.
    const Entry_EX empty = dictionary.LookupByText("empty").Current();
    EXPECT_TRUE(empty.GetFinePOSes().AtEnd());
    EXPECT_EQ(empty.GetHeadwordLength(), 5);
}

TEST_F(CompiledDictionaryTest, CopiesHeadwordsAsStrncpyDoes)
{
    const Entry_EX entry = dictionary.LookupByText("application").Current();
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    entry.CopyHeadword(buffer, 4);
    // Four bytes are copied and no NUL is added, so the fifth still holds the fill character.
    EXPECT_EQ(std::string(buffer, 5), "applx");
    entry.CopyHeadword(buffer, sizeof buffer);
    // The headword is longer than the buffer, which therefore ends without a NUL; the explicit
    // length keeps the comparison inside it.
    EXPECT_EQ(std::string(buffer, 8), "applicat");
    const Entry_EX app = dictionary.LookupByText("app").Current();
    app.CopyHeadword(buffer, sizeof buffer);
    // A shorter headword is padded with NULs up to the count, which also clears what the copy
    // before had left.
    EXPECT_EQ(std::string(buffer, 8), std::string("app\0\0\0\0\0", 8));
}

TEST_F(CompiledDictionaryTest, EntriesAreTheSameWhenTheirDictionaryAndRecordAre)
{
    const Entry_EX once = dictionary.LookupByText("read").Current();
    // Reached through a prefix look-up, to show that the route to an entry does not matter.
    const Entry_EX twice = dictionary.LookupByPrefix("read").Current();
    EXPECT_TRUE(once.IsSameEntry(twice));
    EXPECT_FALSE(once.IsSameEntry(dictionary.LookupByText("run").Current()));
    // The same file opened a second time has the same record at the same place, so only the
    // dictionary can make these entries differ.
    const Dictionary_EX other = OpenCompiledDictionaryFile(test::SystemFixture());
    const Entry_EX elsewhere = other.LookupByText("read").Current();
    EXPECT_FALSE(once.IsSameEntry(elsewhere));
    EXPECT_EQ(once.GetDictionary().GetRep(), dictionary.GetRep());

    const auto found = dictionary.Find(once);
    ASSERT_FALSE(found.AtEnd());
    EXPECT_TRUE(found.Current().IsSameEntry(once));
    // An entry of another dictionary is not found here, though an equal record exists.
    EXPECT_TRUE(dictionary.Find(elsewhere).AtEnd());
}

TEST_F(CompiledDictionaryTest, RefusesEveryChange)
{
    const Entry_EX entry = dictionary.LookupByText("book").Current();
    const FinePOS_EX finePOS = FinePOSOf("book");
    const Paraphrase_EX paraphrase = ParaphraseOf("book");
    // Covers changes at all four levels: dictionary, entry, FinePOS and paraphrase. The lambdas
    // hold the objects by reference and run only in the loop below.
    const std::vector<std::function<void()>> changes = {
        [&] { dictionary.SetId(1); },
        [&] { dictionary.SetAttributeBits({}); },
        [&] { dictionary.AddEntry("new"); },
        [&] { dictionary.RemoveEntry(entry); },
        [&] { entry.AddFinePOS(); },
        [&] { entry.RemoveFinePOS(finePOS); },
        [&] { finePOS.JoinCF(FinePOSOf("read")); },
        [&] { finePOS.AddParaphrase(); },
        [&] { finePOS.RemoveParaphrase(paraphrase); },
        [&] { finePOS.SetSourcePOS(1); },
        [&] { finePOS.SetFinePOSFlagA(true); },
        [&] { finePOS.SetFinePOSFlagG(true); },
        [&] { finePOS.SetFinePOSClass(1); },
        [&] { finePOS.SetFinePOSWeight(1); },
        [&] { finePOS.SetSourceSubPOS({}); },
        [&] { finePOS.SetFinePOSItems({}); },
        [&] { paraphrase.SetTranslation("x"); },
        [&] { paraphrase.SetTranslationInflectionPattern(1); },
        [&] { paraphrase.SetParaphraseWord(1); },
        [&] { paraphrase.SetSemanticSlots({}); },
        [&] { paraphrase.SetParaphraseAttributeBits({}); },
        [&] { paraphrase.SetParaphraseNote("x"); },
        [&] { paraphrase.SetParaphraseClass(1); },
        [&] { paraphrase.SetParaphraseFlagA(true); },
        [&] { paraphrase.SetParaphraseWeight(1); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        try {
            changes[i]();
            // Reached only when a change returned normally. The failure does not stop the loop, so
            // one run reports every change that was let through, by its position in the list.
            ADD_FAILURE() << "change " << i << " was not refused";
        } catch (const NotSupportedOnReadOnlyDictionary& refusal) {
            // The refusal must name the dictionary that was to be changed.
            EXPECT_EQ(refusal.GetDictionary().GetRep(), dictionary.GetRep()) << i;
        }
    }
    // The attempted SetSourcePOS(1) has left the stored value as it was.
    EXPECT_EQ(FinePOSOf("book").GetSourcePOS(), 22);
}

TEST_F(CompiledDictionaryTest, MakesEachNamedInterfaceOnce)
{
    const char* names[] = {"DictionaryLearningInterface", "MiscelaneousDictionaryInfoInterface",
                           "AlmightyIdiomInterface_",     "GrammaticalFormWordsInterface_",
                           "LowerCaseWordsInterface_",    "CannotBeginSentInterface_",
                           "CannotEndSentInterface_",     "CannotBeginAndEndSentInterface_",
                           "CanUseUpPeriodInterface_",    "SingleWordsWithPeriodsInterface_"};
    for (const char* name : names) {
        DictionaryInterface_* first = dictionary.GetInterface(name);
        EXPECT_NE(first, nullptr) << name;
        // Asking again must give the same object, so callers can keep the pointer and compare it.
        EXPECT_EQ(dictionary.GetInterface(name), first) << name;
    }
    // An unknown name and a null name are answered with null and raise nothing.
    EXPECT_EQ(dictionary.GetInterface("NoSuchInterface_"), nullptr);
    EXPECT_EQ(dictionary.GetInterface(nullptr), nullptr);
    EXPECT_FALSE(dictionary.GetLearningInterface(false)->IsLearningActive());
    // Asked with true, the read-only dictionary offers no learning interface; asked with false, it
    // gives one that reports learning as inactive.
    EXPECT_EQ(dictionary.GetLearningInterface(true), nullptr);
}

// Asked first by type or first by name, a fresh dictionary makes each interface once.
TEST(CompiledInterfaces, TheTypedInterfacesAreTheNamedOnes)
{
    for (const auto& file : {test::SystemFixture(), test::System40Fixture()}) {
        for (const bool typedFirst : {true, false}) {
            // Opened anew for each order of asking, because after the first request an interface
            // already exists and the order would no longer matter.
            const Dictionary_EX dictionary = OpenCompiledDictionaryFile(file);
            EXPECT_EQ(test::TypedInterfacesUnlikeTheirNames(dictionary, typedFirst), "") << file;
            EXPECT_NE(dictionary.GetCannotBeginSentInterface(), nullptr);
            EXPECT_NE(dictionary.GetGrammaticalFormWordsInterface(), nullptr);
        }
    }
}

TEST_F(CompiledDictionaryTest, AnswersTheWordListsFromItsEntries)
{
    EXPECT_TRUE(dictionary.GetCannotBeginSentInterface()->Contains("a"));
    EXPECT_FALSE(dictionary.GetCannotBeginSentInterface()->Contains("app"));
    EXPECT_TRUE(dictionary.GetCannotEndSentInterface()->Contains("Mr."));
    EXPECT_TRUE(dictionary.GetCannotBeginAndEndSentInterface()->Contains("the"));
    EXPECT_TRUE(dictionary.GetCanUseUpPeriodInterface()->Contains("Mr."));
    // "New York" has a blank but no period, so the headword test fails.
    EXPECT_FALSE(dictionary.GetCanUseUpPeriodInterface()->Contains("New York"));
    EXPECT_TRUE(dictionary.GetSingleWordsWithPeriodsInterface()->Contains("e.g."));
}

TEST_F(CompiledDictionaryTest, ReadsIdiomsByPunctuationClass)
{
    AlmightyIdiomInterface_* idioms = dictionary.GetAlmightyIdiomInterface();
    ASSERT_NE(idioms, nullptr);
    const auto* periods = idioms->GetIdiomItems(0);
    ASSERT_EQ(periods->size(), 2u);
    EXPECT_EQ(periods->at(0).text, "Mr.");
    EXPECT_EQ(periods->at(0).value, 11);
    EXPECT_EQ(periods->at(1).text, "etc.");
    EXPECT_EQ(idioms->GetIdiomItems(3)->at(0).value, -5);
    EXPECT_EQ(idioms->GetIdiomItems(7)->at(0).value, -1);
    // A class without idioms gives an empty list, while null is kept for numbers outside 0 to 7,
    // so callers must tell the two apart.
    EXPECT_TRUE(idioms->GetIdiomItems(1)->empty());
    EXPECT_EQ(idioms->GetIdiomItems(0), periods);
    EXPECT_EQ(idioms->GetIdiomItems(8), nullptr);
    EXPECT_EQ(idioms->GetIdiomItems(-1), nullptr);
}

TEST_F(CompiledDictionaryTest, LoadsAnIdiomClassOnceForThreadsAskingTogether)
{
    AlmightyIdiomInterface_* idioms = dictionary.GetAlmightyIdiomInterface();
    // The vector has its full size before the first thread starts, and each thread writes only its
    // own element, so the results need no lock.
    std::vector<const std::vector<IdiomItem>*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = idioms->GetIdiomItems(0); });
    // All threads must be joined before the results are read.
    for (auto& thread : threads)
        thread.join();
    for (const auto* items : seen) {
        // Equal pointers show that the threads share one list; the size of two shows that the
        // idioms were not appended twice.
        EXPECT_EQ(items, seen.front());
        EXPECT_EQ(items->size(), 2u);
    }
}

TEST_F(CompiledDictionaryTest, FindsGrammaticalFormsInAnyCase)
{
    GrammaticalFormWordsInterface_* forms = dictionary.GetGrammaticalFormWordsInterface();
    ASSERT_NE(forms, nullptr);
    for (const char* word : {"running", "Running", "RUNNING", "the", "THE", "of", "an"})
        EXPECT_TRUE(forms->Contains(word)) << word;
    // Being a headword is not enough: "a" and "run" are entries and are still refused. "runnings"
    // shows that a text which merely begins with a form does not match.
    for (const char* word : {"a", "run", "zzz", "", "runnings"})
        EXPECT_FALSE(forms->Contains(word)) << word;
}

} // namespace
