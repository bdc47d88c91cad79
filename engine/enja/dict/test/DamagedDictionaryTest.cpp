// Damaged compiled dictionaries: each copy of a fixture with one fault is refused with
// CorruptDictionary when it is opened, without reading outside the file; and a fixture
// with any one byte changed either opens and can be read whole, or is refused.
#include "engine/enja/dict/CompiledEntry.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/dict/test/CompiledFixtures.h"
#include "engine/enja/dict/test/CompiledWalk.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace enja;
using namespace enja::compiled;
using test::SetWordAt;
using test::WordAt;

// Where the records the damage is done to lie in the intact 5.0 fixture.
struct Places {
    // Positions are byte offsets from the start of the file. The entry table holds entryCount
    // words of four bytes, then a closing zero word.
    DWORD entryTable;
    DWORD entryCount;
    // The index is kept as two columns, one of keys and one of entries, each with its own offset
    // in the header.
    DWORD indexKeys;
    DWORD indexEntries;
    DWORD idiomTable;
    DWORD readEntry;
    DWORD read;   // CF leader with an item array and a next member
    DWORD peruse; // member with a next member
    DWORD study;  // last member
    DWORD readParaphraseList;
    DWORD book;   // paraphrase with slots, note and attributes
};

// Finds the records by looking words up in the intact fixture on disk, and reads the header words
// from bytes. The two must agree, so bytes has to be the undamaged content of that same fixture.
Places Locate(const std::string& bytes)
{
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
    // The locator of a word's first FinePOS is the offset of its record, to which the damages add
    // the distance of a field.
    const auto finePOS = [&](const char* word) {
        return static_cast<DWORD>(dictionary.LookupByText(word).Current().GetFinePOSes().Current().GetLocator());
    };
    const Entry_EX read = dictionary.LookupByText("read").Current();
    Places places{};
    // The offset takes the low 25 bits of the word, and the bits above may be set: 0xFE000000
    // counts as an offset of 0.
    places.entryTable = Offset25(WordAt(bytes, kEntryTableAt));
    places.entryCount = WordAt(bytes, kEntryCountAt);
    places.indexKeys = Offset25(WordAt(bytes, kIndexKeysAt));
    places.indexEntries = Offset25(WordAt(bytes, kIndexEntriesAt));
    places.idiomTable = Offset25(WordAt(bytes, kIdiomTableAt));
    places.readEntry = static_cast<const EntryRep_EX_Compiled*>(read.GetRep())->GetLocator();
    places.read = finePOS("read");
    places.peruse = finePOS("peruse");
    places.study = finePOS("study");
    // The word 16 bytes into a FinePOS record depends on the record: in read, a leader, it is the
    // paraphrase list, while in study, a member, it names the leader.
    places.readParaphraseList = WordAt(bytes, places.read + 16);
    places.book = static_cast<DWORD>(
        dictionary.LookupByText("book").Current().GetFinePOSes().Current().GetParaphrases().Current().GetLocator());
    return places;
}

// One fault and how to make it. The function changes a copy of the fixture in place and may also
// shorten it; the places it gets are those of the intact file.
struct Damage {
    const char* name;
    std::function<void(std::string&, const Places&)> apply;
};

// Each row makes one fault in an otherwise intact copy, so a refusal can be put down to that
// fault. Many offsets are set to the file size, the first position outside, or a little before it,
// where the start is still inside but the data is not. Names have to stay distinct after
// punctuation is replaced, as they become test names.
const Damage kDamages[] = {
    {"an empty file", [](std::string& b, const Places&) { b.clear(); }},
    {"a header cut short", [](std::string& b, const Places&) { b.resize(100); }},
    {"a file truncated half-way", [](std::string& b, const Places&) { b.resize(b.size() / 2); }},
    {"a last text without its NUL", [](std::string& b, const Places&) { b.pop_back(); }},
    {"a non-zero byte in the magic's padding", [](std::string& b, const Places&) { b[40] = 1; }},
    {"a 5.0 magic with the 4.0 stamp", [](std::string& b, const Places&) { SetWordAt(b, kStampAt, 0x009404F9); }},
    {"an entry table offset of 0 with high bits set",
     [](std::string& b, const Places&) { SetWordAt(b, kEntryTableAt, 0xFE000000); }},
    {"an index key column offset of 0", [](std::string& b, const Places&) { SetWordAt(b, kIndexKeysAt, 0); }},
    {"an index entry column offset of 0", [](std::string& b, const Places&) { SetWordAt(b, kIndexEntriesAt, 0); }},
    {"an entry table past the end",
     [](std::string& b, const Places&) { SetWordAt(b, kEntryTableAt, static_cast<DWORD>(b.size())); }},
    {"an entry count that runs past its table",
     [](std::string& b, const Places&) { SetWordAt(b, kEntryCountAt, 0x7FFFFFFF); }},
    {"an index row count that runs past its table",
     [](std::string& b, const Places&) { SetWordAt(b, kIndexRowCountAt, 0xFFFFFFFF); }},
    {"an entry table without its closing zero word",
     [](std::string& b, const Places& p) { SetWordAt(b, p.entryTable + 4 * p.entryCount, p.readEntry); }},
    {"a zero word before the end of the entry table",
     [](std::string& b, const Places& p) { SetWordAt(b, p.entryTable + 4, 0); }},
    {"an index key past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.indexKeys + 8, static_cast<DWORD>(b.size()) + 100); }},
    {"an entry column word at the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.indexEntries, static_cast<DWORD>(b.size()) - 4); }},
    {"a headword offset past the end",
     [](std::string& b, const Places& p) {
         // The upper bits of this word also carry the FinePOS count, so they are kept and only the
         // headword offset changes.
         SetWordAt(b, p.readEntry, (WordAt(b, p.readEntry) & ~kOffsetMask) | static_cast<DWORD>(b.size()));
     }},
    {"a FinePOS count that runs past its list",
     [](std::string& b, const Places& p) { SetWordAt(b, p.readEntry, WordAt(b, p.readEntry) | 0x0E000000); }},
    {"a FinePOS locator past the end",
     [](std::string& b, const Places& p) {
         // The second word of the entry leads to its list of FinePOS locators, and the first of
         // these is replaced. Ten bytes before the end, the record would begin inside the file but
         // have no room for even its first three words.
         SetWordAt(b, Offset25(WordAt(b, p.readEntry + 4)), static_cast<DWORD>(b.size()) - 10);
     }},
    {"a FinePOS naming an entry past the end",
     [](std::string& b, const Places& p) {
         // The first word of a FinePOS record names the entry it belongs to; its upper bits are
         // left alone.
         SetWordAt(b, p.read, (WordAt(b, p.read) & ~kOffsetMask) | static_cast<DWORD>(b.size()));
     }},
    {"a sub-POS block running past the end",
     [](std::string& b, const Places& p) {
         // The block begins 20 bytes before the end, so checking its start alone would let it
         // through; its whole length has to be checked.
         SetWordAt(b, p.read + 8, (WordAt(b, p.read + 8) & ~kOffsetMask) | static_cast<DWORD>(b.size() - 20));
     }},
    {"an item array past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.read + 20, static_cast<DWORD>(b.size())); }},
    {"a paraphrase list past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.read + 16, static_cast<DWORD>(b.size()) - 4); }},
    {"a paraphrase locator past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.readParaphraseList, static_cast<DWORD>(b.size()) - 8); }},
    {"a translation offset past the end",
     [](std::string& b, const Places& p) {
         // Only the offset part is replaced, so the other bits of the word cannot be the cause of
         // the refusal.
         SetWordAt(b, p.book + 8, (WordAt(b, p.book + 8) & ~kOffsetMask) | static_cast<DWORD>(b.size()));
     }},
    {"a semantic-slots block running past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.book + 16, static_cast<DWORD>(b.size()) - 100); }},
    {"a note at the very end", [](std::string& b, const Places& p) { SetWordAt(b, p.book + 20, static_cast<DWORD>(b.size())); }},
    {"an attribute set running past the end",
     [](std::string& b, const Places& p) { SetWordAt(b, p.book + 24, static_cast<DWORD>(b.size()) - 6); }},
    {"a looping CF chain", [](std::string& b, const Places& p) { SetWordAt(b, p.peruse + 20, p.read); }},
    {"a CF chain that comes back to its member", [](std::string& b, const Places& p) { SetWordAt(b, p.peruse + 20, p.peruse); }},
    {"a member whose leader is a member", [](std::string& b, const Places& p) { SetWordAt(b, p.study + 16, p.peruse); }},
    {"an idiom count that runs past its list",
     [](std::string& b, const Places& p) { SetWordAt(b, p.idiomTable + 4, 0x10000000); }},
    {"an idiom table past the end",
     [](std::string& b, const Places&) { SetWordAt(b, kIdiomTableAt, static_cast<DWORD>(b.size()) - 32); }},
    {"a grammatical-form count that runs past its list",
     [](std::string& b, const Places&) { SetWordAt(b, kFormsCountAt, 0x40000000); }},
};

// Google Test finds this function by the argument's type and prints the fault's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedDictionaryTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDictionaryTest, IsRefusedWhenOpened)
{
    std::string bytes = test::FileBytes(test::SystemFixture());
    // The places have to be found before the damage is done, since Locate reads header words and
    // offsets from these bytes.
    const Places places = Locate(bytes);
    GetParam().apply(bytes, places);
    // Opening alone must refuse the file; no look-up is made, so a fault noticed only on a later
    // read would fail the test.
    EXPECT_THROW(test::OpenBytes(bytes), CorruptDictionary);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedDictionaryTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Google Test does not accept spaces or punctuation in these names,
                             // so they become underscores: "a header cut short" turns into
                             // a_header_cut_short. The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(DamagedDictionary, PresentOptionalWordsOfZeroReadAsAbsent)
{
    std::string bytes = test::FileBytes(test::SystemFixture());
    const Places places = Locate(bytes);
    // These are the words for the semantic slots, the note and the attributes of book. A zero in
    // them means the part is absent and the file still opens, whereas an offset past the end in
    // the same words is refused.
    for (const DWORD at : {places.book + 16, places.book + 20, places.book + 24})
        SetWordAt(bytes, at, 0);
    const Dictionary_EX dictionary = test::OpenBytes(bytes);
    const Paraphrase_EX book =
        dictionary.LookupByText("book").Current().GetFinePOSes().Current().GetParaphrases().Current();
    EXPECT_EQ(book.GetParaphraseNote(), "");
    EXPECT_TRUE(book.GetParaphraseAttributeBits().IsZero());
    EXPECT_EQ(book.GetSemanticSlots()[0].CodeCount(), 0);
    // The pointer is expected to lead to empty slots, not to be null, so callers can read through
    // it when the record has none.
    EXPECT_EQ(book.GetSemanticSlotsPointer()->at(0).CodeCount(), 0);
}

TEST(DamagedDictionary, RefusalsCarryNoFileNameAndNoErrorNumbers)
{
    try {
        test::OpenBytes("not a dictionary");
        // Without this line the test would pass silently if the bytes were accepted.
        FAIL() << "opened";
    } catch (const CorruptDictionary& refusal) {
        // The dictionary was opened from bytes and no system call is to blame, so the path is
        // empty and both error numbers are 0.
        EXPECT_TRUE(refusal.Path().empty());
        EXPECT_EQ(refusal.RuntimeError(), 0);
        EXPECT_EQ(refusal.SystemError(), 0u);
    }
}

TEST(DamagedDictionary, AShortenedFormat40FileIsRefused)
{
    std::string bytes = test::FileBytes(test::System40Fixture());
    // The last size leaves out a single byte, the smallest possible cut.
    for (const std::size_t size : {std::size_t{0}, std::size_t{117}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(test::OpenBytes(bytes.substr(0, size)), CorruptDictionary) << size;
}

// Every byte of each fixture is set to 0xFF and then to 0x00 in turn: each copy either
// opens and reads whole, or is refused.
TEST(DamagedDictionary, AnyChangedByteIsReadSafelyOrRefused)
{
    for (const auto& fixture : {test::SystemFixture(), test::System40Fixture()}) {
        const std::string intact = test::FileBytes(fixture);
        int refused = 0;
        // Two copies of the whole file are made for each byte, so the running time grows with the
        // square of the fixture's size; keep the fixtures small.
        for (std::size_t at = 0; at < intact.size(); ++at) {
            for (const char value : {'\xFF', '\0'}) {
                // A new copy each time keeps the faults from adding up. Where the byte already had
                // the value, the copy is intact and simply opens.
                std::string bytes = intact;
                bytes[at] = value;
                try {
                    // The sum is not needed; what counts is that the walk ends. Any exception
                    // other than CorruptDictionary fails the test, and a refusal during the walk
                    // counts like one at opening.
                    test::ReadEverything(test::OpenBytes(bytes));
                } catch (const CorruptDictionary&) {
                    ++refused;
                }
            }
        }
        // At least one change has to be refused, or the loop would also pass for a reader that
        // checks nothing.
        EXPECT_GT(refused, 0) << fixture;
    }
}

} // namespace
