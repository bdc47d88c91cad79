/*
 * Tests the user dictionary file as a whole: what it writes byte by byte, how it finds and walks
 * entries, and which damage it refuses on opening. Entries go in through AddEntry, live as one
 * stream each in the block container, and are found again by content order or by the keys of their
 * forms. Several tests build expected or damaged files from hand-made blocks and compare them with
 * the disk, so the layout and the exception types are fixed here. Reopening between steps
 * separates what was stored from what was only in memory.
 */
#include "engine/enja/userdict/UDFile_EX_50.h"

#include "engine/enja/userdict/UserDictionaryErrors.h"
#include "engine/enja/userdict/test/UserDictFixtures.h"
#include "platform/base/HResult.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Noun;

// The closing NUL is part of the stored text, which makes it 84 bytes long.
const std::string kHeaderText =
    std::string("FileType=Quillmark User Dictionary\nFileVersion=5.2\nLanguagePair=English to Japanese") + '\0';

// Builds one block: a little-endian 3-byte link word and a payload filled up with zeros to 61
// bytes. Value is the next block, or the used byte count when last is set. Kind 1, last, 9 bytes
// gives 9 << 3 | 4 | 1 = 0x4D, stored as 4D 00 00.
std::string Block(unsigned kind, bool last, DWORD value, std::string payload)
{
    DWORD word = value << 3 | (last ? 4u : 0u) | kind;
    payload.resize(61, '\0');
    return std::string{static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16)} + payload;
}

// Block 0 holds the signature and, from offset 4, a zero free-list head. The 84 header bytes fill
// block 1 with 61 and leave 23 for block 2.
std::string NewFileBytes()
{
    std::string block0("\x07\x08\xAD\x2F", 4);
    block0.resize(64, '\0');
    return block0 + Block(0, false, 2, kHeaderText.substr(0, 61)) + Block(1, true, 23, kHeaderText.substr(61));
}

// An empty search text puts the iterator on the first entry, so this lists the whole file in
// content order.
std::vector<std::u16string> Leaders(UDFile_EX_50& file)
{
    std::vector<std::u16string> leaders;
    for (auto it = file.SeekGroupLeader(u""); !it.AtEnd(); it.Next())
        leaders.push_back(it.Current().Leader());
    return leaders;
}

class UDFileTest : public ::testing::Test {
protected:
    std::unique_ptr<UDFile_EX_50> Create() { return std::make_unique<UDFile_EX_50>(path_, true); }
    std::unique_ptr<UDFile_EX_50> Open() { return std::make_unique<UDFile_EX_50>(path_, false); }

    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "user.WQUEJ";
};

TEST_F(UDFileTest, NewFileIsThreeBlocksWithTheHeader)
{
    auto file = Create();
    EXPECT_FALSE(file->IsDirty());
    // Read while the file object is still alive, so the bytes cannot come from its closing.
    EXPECT_EQ(test::ReadBytes(path_), NewFileBytes()) << "the header is on the disk before anything else";
    file.reset();
    EXPECT_EQ(Open()->EntryCount(), 0u);
}

// Fixes the record layout. Weights start at offset 0 and flags at 20, four bytes each, so
// weight[1] = -3 appears as FD FF FF FF at offset 4. Preference is at 40 and the part of speech at
// 44.
TEST_F(UDFileTest, OneEntryIsAFixedPartAndTwelveTexts)
{
    UDEntryInOSS_EX book = Noun(u"book", u"books");
    book.weight[1] = -3;
    book.flags[0] = 0xB;
    book.preference = 1;
    Create()->AddEntry(book);

    std::string fixed(46, '\0');
    fixed[4] = '\xFD', fixed[5] = fixed[6] = fixed[7] = '\xFF';
    fixed[20] = 0x0B;
    fixed[40] = 1;
    fixed[44] = kUDNoun;
    // The length 17 is needed because the literal contains NULs: two forms and six empty texts.
    // The translation and three more empty texts follow, twelve in all. 46 + 24 bytes make 70, so
    // block 3 takes 61 and block 4 the other 9.
    std::string record = fixed + std::string("book\0books\0\0\0\0\0\0\0", 17) + "\xE6\x9C\xAC" + std::string(4, '\0');
    ASSERT_EQ(record.size(), 70u);
    EXPECT_EQ(test::ReadBytes(path_),
              NewFileBytes() + Block(0, false, 4, record.substr(0, 61)) + Block(1, true, 9, record.substr(61)));
}

TEST_F(UDFileTest, EntriesOfEveryClassSurviveAReopen)
{
    auto file = Create();
    auto entries = test::EntriesOfEveryClass();
    for (const auto& entry : entries)
        EXPECT_EQ(file->AddEntry(entry).Current().Leader(), entry.Leader());
    // From here on, what is found was read back from the disk. Each entry must be reachable
    // through each of its forms, not just the leading one.
    file = Open();
    EXPECT_EQ(file->EntryCount(), entries.size());
    for (const auto& entry : entries) {
        EXPECT_TRUE(file->ContainsEntry(entry));
        for (int i = 0; i < entry.FormCount(); ++i) {
            auto found = file->Lookup(entry.form[i]);
            ASSERT_FALSE(found.empty()) << i;
            EXPECT_TRUE(found.front().Equals(entry));
        }
    }
    // Content order, whatever order the entries were added in.
    EXPECT_EQ(Leaders(*file), (std::vector<std::u16string>{u"amid", u"blue", u"book", u"in fact", u"quickly", u"run",
                                                           u"whereas"}));
}

TEST_F(UDFileTest, WalksInContentOrderBothWays)
{
    auto file = Create();
    for (const char16_t* word : {u"pear", u"Apple", u"apple", u"fig"})
        file->AddEntry(Noun(word));
    file->AddEntry(test::MakeEntry(kUDAdjective, 1, {u"apple"}, "青い"));
    std::vector<std::u16string> backwards;
    auto it = file->SeekGroupLeader(u"");
    EXPECT_TRUE(it.AtBegin());
    EXPECT_EQ(it.Size(), 5u);
    // A position beyond the end stops at the end, so the offset is 5 and not 99.
    it.SeekFromBegin(99);
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.Offset(), 5u);
    // Going back from the end, the first Previous lands on the last entry; reading Current before
    // it would ask for an entry at the end position.
    while (!it.AtBegin()) {
        it.Previous();
        backwards.push_back(it.Current().Leader() + (it.Current().partOfSpeech == kUDAdjective ? u"/adj" : u""));
    }
    // Read from the right, this is the forward order: "Apple" stands before "apple", and among
    // equal leaders the adjective comes before the noun.
    EXPECT_EQ(backwards, (std::vector<std::u16string>{u"pear", u"fig", u"apple", u"apple/adj", u"Apple"}));
    // With no leader "b", the search stops at the next one after it.
    EXPECT_EQ(file->SeekGroupLeader(u"b").Current().Leader(), u"fig");
}

TEST_F(UDFileTest, LookupIsCaseBlindAndYieldsAnEntryPerMatchingForm)
{
    auto file = Create();
    file->AddEntry(Noun(u"cut", u"cuts"));
    file->AddEntry(test::MakeEntry(kUDVerb, 5, {u"cut", u"cut", u"cut", u"cuts", u"cutting"}, "切る"));
    file->AddEntry(Noun(u"cutlet"));
    bool longer = false;
    auto found = file->Lookup(u"CUT", &longer);
    // The noun matches once and the verb three times, with its first three forms, so the verb is
    // in the result three times.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].partOfSpeech, kUDNoun);
    // The flag tells that some key goes on beyond the text looked up, here "cuts" or "cutlet". It
    // is set independently of a match: "cutle" finds nothing but could still grow into "cutlet".
    EXPECT_TRUE(longer);
    EXPECT_EQ(file->Lookup(u"cut").size(), 4u);

    int seen = 0;
    // Unlike Lookup, this iterator gives an entry once however many of its forms match, and it is
    // moved on with Advance.
    for (auto it = file->LookupIterator(u"cut", &longer); !it.AtEnd(); it.Advance())
        ++seen;
    EXPECT_EQ(seen, 2) << "each entry once";
    file->Lookup(u"cutl", &longer);
    EXPECT_TRUE(longer);
    EXPECT_TRUE(file->Lookup(u"cutle", &longer).empty());
    EXPECT_TRUE(longer);
    file->Lookup(u"cutlet", &longer);
    EXPECT_FALSE(longer);

    auto inflections = file->SeekInflection(u"cut");
    int keys = 0;
    // The iterator runs on through all later keys, so the loop itself has to stop at the prefix.
    // The noun gives 2 keys, the verb 5 and "cutlet" 1.
    for (; !inflections.AtEnd() && inflections.Current().Leader().starts_with(u"cut"); inflections.Next())
        ++keys;
    EXPECT_EQ(keys, 8) << "one key per non-empty form";
}

// The key of "put up with" is only its verb, so "put" finds the entry while the longer "put up"
// does not.
TEST_F(UDFileTest, PhrasalVerbsAreFoundByTheirVerb)
{
    auto file = Create();
    UDEntryInOSS_EX putUpWith = test::MakeEntry(kUDVerb, 4, {u"put up with"}, "我慢する");
    putUpWith.postposition = {test::Japanese("を"), test::Japanese("に")};
    file->AddEntry(putUpWith);
    EXPECT_EQ(file->Lookup(u"put").size(), 1u);
    EXPECT_TRUE(file->Lookup(u"put up").empty());
}

TEST_F(UDFileTest, AddRefusesDuplicatesAndInvalidEntries)
{
    auto file = Create();
    UDEntryInOSS_EX book = Noun(u"book");
    file->AddEntry(book);
    UDEntryInOSS_EX learned = book;
    // Learning data is no part of an entry's content, so this copy still counts as a duplicate.
    learned.weight[0] = 12;
    EXPECT_THROW(file->AddEntry(learned), NonUniqueEntry);
    EXPECT_THROW(file->AddEntry(Noun(u"")), InvalidEntry);
    UDEntryInOSS_EX spaced = test::MakeEntry(kUDVerb, 2, {u"  look   after "}, "世話する");
    spaced.postposition = {test::Japanese("を"), test::Japanese("に")};
    // AddEntry normalizes before it stores, and the returned iterator shows the cleaned form.
    EXPECT_EQ(file->AddEntry(spaced).Current().form[0], u"look after");
    // The two refused adds have left nothing behind.
    EXPECT_EQ(file->EntryCount(), 2u);
}

TEST_F(UDFileTest, ReplaceAndDelete)
{
    auto file = Create();
    UDEntryInOSS_EX book = Noun(u"book");
    file->AddEntry(book);
    file->AddEntry(Noun(u"pen"));

    UDEntryInOSS_EX learned = book;
    learned.weight[0] = 1024;
    learned.flags[0] = 0xB;
    // Replacing an entry by one of equal content is no duplicate; this is how new weights and
    // flags get stored.
    EXPECT_EQ(file->ReplaceEntry(book, learned).Current().weight[0], 1024);
    EXPECT_EQ(file->EntryCount(), 2u);

    UDEntryInOSS_EX volume = Noun(u"volume");
    // The old entry is found by content, so the plain "book" matches although the stored one now
    // has a weight and a flag.
    EXPECT_EQ(file->ReplaceEntry(book, volume).Current().Leader(), u"volume");
    // The new content belongs to another entry, so the call is refused; "volume" is still there to
    // be deleted below.
    EXPECT_THROW(file->ReplaceEntry(volume, Noun(u"pen")), NonUniqueEntry);

    UDEntryInOSS_EX wrongCase = volume;
    wrongCase.translation = u"X";
    // One differing field is enough for the entry not to be found, which is thrown as an HRESULT.
    EXPECT_THROW(file->DeleteEntry(wrongCase), HRESULT);
    // The result stands on the entry after the deleted one; "volume" was last, so it is at the
    // end.
    EXPECT_EQ(file->DeleteEntry(volume).AtEnd(), true);

    file = Open();
    EXPECT_EQ(Leaders(*file), (std::vector<std::u16string>{u"pen"}));
    EXPECT_TRUE(file->Lookup(u"book").empty());
}

// Iterators obtained earlier stay usable across deletions: the one on "b" moves on to "c", and
// when "c" goes too, both are at the end.
TEST_F(UDFileTest, IteratorsFollowDeletions)
{
    auto file = Create();
    for (const char16_t* word : {u"a", u"b", u"c"})
        file->AddEntry(Noun(word));
    auto onB = file->SeekGroupLeader(u"b");
    auto onC = file->SeekGroupLeader(u"c");
    auto following = file->DeleteEntry(Noun(u"b"));
    EXPECT_TRUE(onB.Equals(following));
    EXPECT_EQ(onB.Current().Leader(), u"c");
    file->DeleteEntry(Noun(u"c"));
    EXPECT_TRUE(onC.AtEnd());
    EXPECT_TRUE(onB.AtEnd());
}

// Writes two streams of the same content directly into a container, because AddEntry would refuse
// the second. On opening they count as one entry, while a lookup still gives a result for each
// record.
TEST_F(UDFileTest, RecordsOfTheSameContentOpenOnce)
{
    {
        MultiStreamFile raw(UDFile_EX_50::kSignature, path_, MultiStreamFile::OpenMode::CreateNew);
        raw.Write(kHeaderText.data(), kHeaderText.size());
        for (int i = 0; i < 2; ++i) {
            // Called with the previous stream still open on the first pass; the header text must
            // be complete all the same, or the file would not open below.
            raw.NewStream();
            Noun(u"twin").Write(raw);
            raw.CloseStream();
        }
    }
    auto file = Open();
    EXPECT_EQ(file->EntryCount(), 1u);
    EXPECT_EQ(file->Lookup(u"twin").size(), 2u);
}

// Damaged files, each written over a good file with one entry.
TEST_F(UDFileTest, DamagedFilesAreRefused)
{
    // Gives the layout the offsets below depend on: block 0, the header in blocks 1 and 2, the
    // record in blocks 3 and 4. The record's bytes start at 3 * 64 + 3 = 195, so its part of
    // speech is at 239.
    Create()->AddEntry(Noun(u"book", u"books"));
    const std::string good = test::ReadBytes(path_);
    // Overwrites as many bytes as it is given, so the file keeps its length.
    auto patched = [&](std::size_t offset, std::string bytes) {
        std::string damaged = good;
        damaged.replace(offset, bytes.size(), bytes);
        return damaged;
    };
    // Pads the text with zeros to 122 bytes, exactly two full payloads, so the second block's used
    // count is 61 for each text. The record blocks are left out.
    auto header = [&](std::string text) {
        text += '\0';
        text.resize(122, '\0');
        return good.substr(0, 64) + Block(0, false, 2, text.substr(0, 61)) +
               Block(1, true, static_cast<DWORD>(text.size() - 61), text.substr(61));
    };
    // Only the three link bytes, so a case can change a chain and leave the payload as it was.
    auto link = [](unsigned kind, bool last, DWORD value) {
        DWORD word = value << 3 | (last ? 4u : 0u) | kind;
        return std::string{static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16)};
    };
    struct Case {
        const char* what;
        std::string bytes;
        const std::type_info& expected;
    };
    // The cases cover the container first, then the records, then the header text. A payload has
    // 61 bytes, so a used count of 62 is already too high. The version is compared as text: "5.20"
    // is refused, while " 5.2 " is trimmed and passes on to the language pair. The bad form
    // replaces the four letters of "book" with four bytes, a three-byte character and "k", so the
    // texts behind it keep their places.
    const Case cases[] = {
        {"empty", "", typeid(CorruptContainer)},
        {"truncated header block", good.substr(0, 5), typeid(CorruptContainer)},
        {"wrong signature", patched(0, "\x07\x08\xAD\x2E"), typeid(CorruptContainer)},
        {"free list past the blocks", patched(4, std::string("\x05\0\0\0", 4)), typeid(CorruptContainer)},
        {"free list at the header stream", patched(4, std::string("\x01\0\0\0", 4)), typeid(CorruptContainer)},
        {"free list at a record", patched(4, std::string("\x03\0\0\0", 4)), typeid(CorruptContainer)},
        {"no block 1", good.substr(0, 64), typeid(MultiStreamFile::BadStreamIDException)},
        {"block 1 a continuation", patched(64, link(1, false, 2)), typeid(MultiStreamFile::BadStreamIDException)},
        {"chain out of the file", patched(3 * 64, link(0, false, 40)), typeid(CorruptContainer)},
        {"chain into a free block", patched(4 * 64, link(2, false, 0)), typeid(CorruptContainer)},
        {"chain loops", patched(4 * 64, link(1, false, 4)), typeid(CorruptContainer)},
        {"chain into the header", patched(3 * 64, link(0, false, 2)), typeid(CorruptContainer)},
        {"used count 62", patched(4 * 64, link(1, true, 62)), typeid(CorruptContainer)},
        {"used count 64", patched(4 * 64, link(1, true, 64)), typeid(CorruptContainer)},
        {"record shorter than 46 bytes", patched(3 * 64, link(0, true, 45)), typeid(UDEntryBadFormatException)},
        {"text without NUL", patched(3 * 64, link(0, true, 61)), typeid(UDEntryBadFormatException)},
        {"part of speech 0", patched(3 * 64 + 3 + 44, std::string(1, '\0')), typeid(CorruptUDFile)},
        {"part of speech 8", patched(3 * 64 + 3 + 44, "\x08"), typeid(CorruptUDFile)},
        {"preference 3", patched(3 * 64 + 3 + 40, "\x03"), typeid(CorruptUDFile)},
        {"entry that fails its checks", patched(3 * 64 + 3 + 46, "\xE3\x81\x82k"), typeid(InvalidStoredEntry)},
        {"other file type", header("FileType=Other\nFileVersion=5.2\nLanguagePair=English to Japanese"),
         typeid(CorruptUDFile)},
        {"version 5.20", header("FileType=Quillmark User Dictionary\nFileVersion=5.20\nLanguagePair=English to Japanese"),
         typeid(WrongFileVersion)},
        {"no language pair", header("FileType=Quillmark User Dictionary\nFileVersion = 5.2 "),
         typeid(WrongLanguagePair)},
        {"header without NUL", patched(64, link(0, true, 2)).substr(0, 128) + "\x01", typeid(UDEntryBadFormatException)},
    };
    for (const Case& c : cases) {
        test::WriteBytes(path_, c.bytes);
        try {
            Open();
            ADD_FAILURE() << c.what << " opened";
        } catch (const std::exception& error) {
            // typeid on the caught reference gives the type actually thrown, so a derived or
            // related exception does not pass for the expected one.
            EXPECT_EQ(typeid(error), c.expected) << c.what << ": " << error.what();
        }
    }
}

// The free list damaged behind the open file's back (its head block now starts a record):
// taking a block refuses the change instead of writing over that record.
TEST_F(UDFileTest, ADamagedFreeListNeverHandsOutARecordsBlock)
{
    {
        auto file = Create();
        for (const char16_t* word : {u"a", u"b", u"c"})
            file->AddEntry(Noun(word));
        file->DeleteEntry(Noun(u"b"));
    }
    // Opened while the file is still sound; the damage comes afterwards, so the checks made on
    // opening cannot catch it.
    auto file = Open();
    std::string bytes = test::ReadBytes(path_);
    // The low byte of the free-list head is enough for a file of nine blocks; the inner cast keeps
    // it from turning negative.
    const auto head = static_cast<std::size_t>(static_cast<unsigned char>(bytes[4]));
    ASSERT_EQ(bytes[head * 64] & 3, 2) << "the head of the free list is a free block";
    // Turns the free block into the start of a 50-byte stream, while the list in block 0 still
    // points to it.
    bytes.replace(head * 64, 64, Block(0, true, 50, std::string(50, 'r')));
    test::WriteBytes(path_, bytes);
    EXPECT_THROW(file->AddEntry(Noun(u"d")), CorruptContainer);
    // The refusal must come before the first write: not a byte of the file may differ.
    EXPECT_EQ(test::ReadBytes(path_), bytes);
}

TEST_F(UDFileTest, DamageIsNamed)
{
    Create()->AddEntry(Noun(u"book", u"books"));
    std::string bytes = test::ReadBytes(path_);
    // 62 << 3 | 4 | 1 is 0x1F5, so the low byte is F5 and the next one 01; the third is zero
    // already. Block 4 is the last block of the record that starts at block 3, and the message
    // names the stream, not the block.
    bytes[4 * 64] = static_cast<char>((62 << 3 | 4 | 1) & 0xFF);
    bytes[4 * 64 + 1] = 1;
    test::WriteBytes(path_, bytes);
    try {
        Open();
        FAIL();
    } catch (const CorruptContainer& error) {
        EXPECT_EQ(error.Damage(), "the last block of stream 3 claims 62 bytes");
        EXPECT_EQ(error.Path(), path_);
    }
}

TEST_F(UDFileTest, NonBmpAndLoneSurrogatesRoundTrip)
{
    UDEntryInOSS_EX entry = test::MakeEntry(kUDVerb, 1, {u"grin"}, "笑う");
    // A pair followed by a lone unit equal to its first half, D83D DE00 D83D. Decoding must join
    // the first two and leave the third alone, also after a reopen.
    std::u16string postposition = u"\U0001F600" + std::u16string(1, char16_t(0xD83D));
    entry.postposition[0] = postposition;
    Create()->AddEntry(entry);
    auto found = Open()->Lookup(u"grin");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].postposition[0], postposition);
}

} // namespace
} // namespace enja
