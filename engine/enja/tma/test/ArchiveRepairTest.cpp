/*
 * Damages archives or writes them in the old layout, has the library repair or convert them, and
 * checks the outcome in the raw bytes. The usual path is to write a sound archive, close it, patch
 * one field in a copy of its bytes, write that back and only then open it again. Results are read
 * through RawArchive as well as TBE_File, so that a mistake in the library's reader does not hide
 * one in its writer. The helper records what the library asks and reports.
 */
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "engine/enja/tma/test/OldArchiveWriter.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

using namespace enja;
using namespace enja::test;

namespace {

// Answers every question with yes and records it.
class RecordingHelper : public framework::TBEFile_Helper {
public:
    int Ask(int question, std::u16string_view first, std::u16string_view second) override
    {
        questions.push_back({question, std::u16string(first), std::u16string(second)});
        return 1;
    }
    void NoteRepair(framework::TBE_File&, const std::filesystem::path&, int option) override { notes.push_back(option); }
    void Rebuild(framework::TBE_File& file, const std::filesystem::path&) override { file.Rebuild(1); }

    struct Question {
        int code;
        std::u16string first;
        std::u16string second;
        bool operator==(const Question&) const = default;
    };
    std::vector<Question> questions;
    std::vector<int> notes;
};

// An archive of numbered entries, each block `size` bytes or so, written in order.
std::vector<std::uint32_t> WriteNumberedArchive(const std::filesystem::path& path, int count, std::size_t targetSize)
{
    TBE_File file;
    OpenArchive(file, path);
    for (int i = 0; i < count; ++i) {
        TBEEntry entry = MakeEntry("Entry " + std::to_string(i) + ".", std::string(targetSize, 'x'));
        file.AddEntry(entry.source, entry);
    }
    file.Close();
    const std::string bytes = ReadWholeFile(path);
    std::vector<std::uint32_t> blocks;
    // Blocks follow one another from the offset stored at 16, each beginning with its own 16-bit
    // size, so adding the size leads to the next. In a fresh archive blocks[i] is therefore entry
    // i. The walk needs an undamaged file: a size of 0 would keep it in place for ever.
    for (std::uint32_t at = U32At(bytes, 16); at < bytes.size(); at += U16At(bytes, at))
        blocks.push_back(at);
    return blocks;
}

std::set<std::string> StoredSources(const std::filesystem::path& path)
{
    std::set<std::string> sources;
    for (const auto& [key, entry] : RawArchive(path).EntriesInOrder())
        sources.insert(entry.source);
    return sources;
}

std::set<std::string> Numbered(std::initializer_list<int> numbers)
{
    std::set<std::string> sources;
    for (int n : numbers)
        sources.insert("Entry " + std::to_string(n) + ".");
    return sources;
}

} // namespace

TEST(ArchiveRepair, DamageInTheMiddleIsReportedAndTheReadableEntriesStay)
{
    // The field is an offset inside the block of entry 2. The texts in the expected question are
    // the number of entries that can be kept and the number there were. With size 0 nothing after
    // entry 2 can be reached, so 2 of 5 stay; with bad offsets the size still leads on to entry 3,
    // so 4 of 5 stay.
    struct Case {
        const char* name;
        std::size_t field;
        std::uint16_t value;
        RecordingHelper::Question question;
        std::set<std::string> kept;
    };
    // A block of size 0 breaks the chain: its tail becomes free space. An entry whose text
    // offsets are wrong is freed and the walk goes on.
    const Case cases[] = {
        {"size 0", 0, 0, {5, u"2", u"5"}, Numbered({0, 1})},
        {"bad offsets", 18, 99, {5, u"4", u"5"}, Numbered({0, 1, 3, 4})},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto path = folder / "damaged.tma";
        const auto blocks = WriteNumberedArchive(path, 5, 10);
        std::string bytes = ReadWholeFile(path);
        PutU16(bytes, blocks[2] + c.field, c.value);
        WriteWholeFile(path, bytes);
        RecordingHelper helper;
        TBE_File file(nullptr, &helper);
        file.Open(path, true, 7);
        std::string key = "ENTRY 2.";
        TBEEntry entry;
        EXPECT_THROW(file.FindEntry(key, entry, true), TBE_File::TBEBadFileErrorException) << c.name;
        ASSERT_TRUE(file.Rebuild(1)) << c.name;
        EXPECT_EQ(helper.questions, std::vector<RecordingHelper::Question>{c.question}) << c.name;
        EXPECT_EQ(StoredSources(path), c.kept) << c.name;
        const RawArchive raw(path);
        EXPECT_EQ(raw.Problems(), std::vector<std::string>{}) << c.name;
        // The repaired file keeps its length, and the free list now starts at the damaged block.
        EXPECT_EQ(raw.Bytes().size(), bytes.size()) << c.name;
        EXPECT_EQ(U32At(raw.Bytes(), 36), blocks[2]) << c.name;
        // The file as it was before the repair stays beside it.
        EXPECT_TRUE(ReadWholeFile(folder / "damaged-backup.tma") == bytes) << c.name;
    }
}

TEST(ArchiveRepair, ADamagedTailLongerThanABlockBecomesSeveralFreeBlocks)
{
    TempFolder folder;
    const auto path = folder / "tail.tma";
    // The 119 blocks from the second one on hold over 1000 bytes each, so the lost tail is longer
    // than 119,000 bytes. A block's size is a 16-bit field that ends at 65,535, so the tail needs
    // at least two free blocks.
    const auto blocks = WriteNumberedArchive(path, 120, 1000);
    std::string bytes = ReadWholeFile(path);
    PutU16(bytes, blocks[1], 0);
    WriteWholeFile(path, bytes);
    TBE_File file;
    file.Open(path, true, 0);
    ASSERT_TRUE(file.RepairIndexes());
    const RawArchive raw(path);
    EXPECT_EQ(raw.Problems(), std::vector<std::string>{});
    EXPECT_EQ(StoredSources(path), Numbered({0}));
    std::uint64_t freed = 0;
    int pieces = 0;
    // The free list starts at the offset stored at 36. A free block holds the offset of the next
    // one at +4, and 0 ends the list.
    for (std::uint32_t at = U32At(raw.Bytes(), 36); at != 0; at = U32At(raw.Bytes(), at + 4)) {
        EXPECT_LE(U16At(raw.Bytes(), at), 65535);
        freed += U16At(raw.Bytes(), at);
        ++pieces;
    }
    // The pieces together make up the whole tail, with no byte lost between them.
    EXPECT_EQ(freed, bytes.size() - blocks[1]);
    EXPECT_GE(pieces, 2);
}

TEST(ArchiveConversion, AnOldArchiveIsConvertedWithEqualKeysMergedAndKeptAsABackup)
{
    for (int mode : {0, 2}) {
        TempFolder folder;
        const auto path = folder / "old.tma";
        // The first and last records differ only in case and spacing, so they share a key, and the
        // later one's texts win. The record marked true is not carried over. Four records thus
        // become two entries.
        const std::string old = OldArchiveBytes({{"Hello there.", {"a", "", ""}, false},
                                                 {"Gone away.", {"g", "", ""}, true},
                                                 {"World.", {"", "w", ""}, false},
                                                 {"hello  THERE.", {"b", "", "c"}, false}});
        WriteWholeFile(path, old);
        TBE_File file;
        file.Open(path, true, 0);
        EXPECT_TRUE(file.CheckSoundness().needsConversion);
        ASSERT_TRUE(file.Rebuild(mode)) << mode;
        EXPECT_EQ(file.ReadHeader().version, 4);
        EXPECT_EQ(file.ReadHeader().entryCount, 2u);
        EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
        std::string key = "hello there.";
        TBEEntry entry;
        ASSERT_TRUE(file.FindEntry(key, entry, true));
        EXPECT_EQ(entry.targets, (std::array<std::string, 3>{"b", "", "c"}));
        key = "Gone away.";
        EXPECT_FALSE(file.FindEntry(key, entry, true));
        EXPECT_TRUE(ReadWholeFile(folder / "old35.tma") == old) << mode;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.Path()))
            ++files;
        // The two files are the converted archive and its backup; no working file stays behind.
        EXPECT_EQ(files, 2u) << mode;
    }
}

TEST(ArchiveConversion, ModeOneRefusesAndDictionariesNeverReadOldArchives)
{
    TempFolder folder;
    const auto path = folder / "old.tma";
    WriteWholeFile(path, OldArchiveBytes({{"Hello.", {"a", "", ""}, false}}));
    TBE_File file;
    file.Open(path, true, 0);
    EXPECT_THROW(file.Rebuild(1), TBE_File::TBEOldArchiveFormatErrorException);
    TBEDictionary dictionary;
    EXPECT_THROW(dictionary.Open(path, true, 1), TBE_File::TBEOldArchiveFormatErrorException);
    EXPECT_EQ(dictionary.File(), nullptr);
}

TEST(ArchiveConversion, ATakenBackupNameIsLeftAloneAndNothingIsWrittenInTheCurrentFolder)
{
    TempFolder folder;
    TempFolder current;
    const auto path = folder / "old.tma";
    const std::string old = OldArchiveBytes({{"Hello.", {"a", "", ""}, false}});
    WriteWholeFile(path, old);
    WriteWholeFile(folder / "old35.tma", "someone else's file");
    const auto previous = std::filesystem::current_path();
    // The current folder is now a read-only one away from the archive, so a working file created
    // under a bare name would either fail or show up in the emptiness check at the end.
    std::filesystem::current_path(current.Path());
    std::filesystem::permissions(current.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        TBE_File file;
        file.Open(path, true, 0);
        EXPECT_TRUE(file.Rebuild(0));
        std::string bytes = RawArchive(path).Bytes();
        PutU32(bytes, 28, 1);
        WriteWholeFile(path, bytes);
        file.Open(path, true, 0);
        EXPECT_TRUE(file.Rebuild(1));
    }
    // The current folder belongs to the whole process, so it is put back for the tests that follow
    // and before the temporary folder goes away.
    std::filesystem::current_path(previous);
    std::filesystem::permissions(current.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(folder / "old35.tma"), "someone else's file");
    // With old35.tma taken, the backup moves on to a numbered name and still holds the old bytes
    // unchanged.
    EXPECT_TRUE(ReadWholeFile(folder / "old35-2.tma") == old);
    EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
}

// The helper is handed the option that was given to Open, here 7, and just once. Opening, looking
// up and closing write nothing, so the mark at offset 8 is still set afterwards.
TEST(ArchiveRepair, AFileLeftInAChangeOpensWithOneRepairNoticeAndIsNotRewritten)
{
    TempFolder folder;
    const auto path = folder / "flagged.tma";
    WriteNumberedArchive(path, 3, 10);
    std::string bytes = ReadWholeFile(path);
    PutU16(bytes, 8, 1);
    WriteWholeFile(path, bytes);
    RecordingHelper helper;
    TBE_File file(nullptr, &helper);
    file.Open(path, true, 7);
    EXPECT_EQ(helper.notes, std::vector<int>{7});
    std::string key = "Entry 1.";
    TBEEntry entry;
    EXPECT_TRUE(file.FindEntry(key, entry, true));
    file.Close();
    EXPECT_TRUE(ReadWholeFile(path) == bytes);
}
