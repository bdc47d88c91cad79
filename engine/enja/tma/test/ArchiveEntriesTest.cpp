/*
 * Drives an archive through adds, updates, deletes and neighbour walks, and compares it after the
 * changes with what the test expects. The long random run keeps a map from normalised sentence to
 * entry as its model. It checks that model both against the bytes on disk, through RawArchive, and
 * against the library's own lookups, through ExpectLibraryAgrees. The shorter tests fix exact
 * offsets and sizes: a 48-byte header, then 2000 nodes of 20 bytes, so the first text block of a
 * new archive lies at 40048. They read header fields by offset, such as 36 for the first free
 * block and 44 for the entry count.
 */
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace enja;
using namespace enja::test;

namespace {

const char* const kWords[] = {"the", "cat", "sat", "on", "a", "mat", "dog", "ran", "to", "big", "red", "house",
                              "Tokyo", "\x93\x8C\x8B\x9E", "river", "ALL", "is", "well", "9:45", "$30."};

// The sentence ends in a space and about one gap in five is doubled, so two different sentences
// can normalise to one key and an add can land on a stored entry.
std::string RandomSentence(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(1, 7);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    std::string sentence;
    for (int i = length(random); i > 0; --i)
        sentence += std::string(kWords[word(random)]) + (random() % 5 == 0 ? "  " : " ");
    return sentence;
}

std::string RandomTarget(std::mt19937& random)
{
    return std::string(1 + random() % 60, static_cast<char>('a' + random() % 26));
}

// Checks the library's view against the model: each entry found in both indexes with its
// texts, and the neighbour walks visiting all of them in key order, forwards and back.
void ExpectLibraryAgrees(TBE_File& file, const std::map<std::string, TBEEntry>& model)
{
    for (const auto& [key, entry] : model)
        for (bool forward : {true, false}) {
            // FindEntry takes a non-const string, so the model's text is copied before each
            // lookup.
            std::string sentence = entry.source;
            TBEEntry found;
            ASSERT_TRUE(file.FindEntry(sentence, found, forward)) << key;
            EXPECT_EQ(found.source, entry.source);
            EXPECT_EQ(found.targets, entry.targets);
        }
    if (model.empty())
        return;
    TBEEntry cursor;
    std::string first = model.begin()->second.source;
    ASSERT_TRUE(file.FindEntry(first, cursor, true));
    // The model's first key has no predecessor, so the step back must fail and leave the entry as
    // it was. It is tried on a copy because the walk starts from cursor.
    TBEEntry before = cursor;
    EXPECT_FALSE(file.PreviousEntry(before));
    EXPECT_EQ(before.source, cursor.source);
    std::vector<std::string> walked{NormalisedText(cursor.source, true)};
    // The size bound ends a walk that runs in a circle: it stops one entry past the model's size,
    // and the comparison with keys then fails.
    while (file.NextEntry(cursor) && walked.size() <= model.size())
        walked.push_back(NormalisedText(cursor.source, true));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : model)
        keys.push_back(key);
    EXPECT_EQ(walked, keys);
    // The failed NextEntry left cursor on the last entry, so the walk back starts there without
    // another lookup.
    std::vector<std::string> back{NormalisedText(cursor.source, true)};
    while (file.PreviousEntry(cursor) && back.size() <= model.size())
        back.push_back(NormalisedText(cursor.source, true));
    // This walk was gathered from the last key to the first, so it is turned round before the
    // comparison.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, keys);
}

} // namespace

TEST(ArchiveEntries, ARandomRunKeepsBothIndexesAndTheFreeListsSound)
{
    TempFolder folder;
    const auto path = folder / "random.tma";
    TBE_File file;
    OpenArchive(file, path);
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 random(31);
    std::map<std::string, TBEEntry> model;
    for (int step = 0; step < 2500; ++step) {
        const int choice = static_cast<int>(random() % 10);
        // Choices 0 to 4 add, 5 to 7 update and 8 to 9 delete. An empty model forces an add, since
        // the other branch needs an entry to pick and takes a remainder by the model's size.
        if (choice < 5 || model.empty()) {
            TBEEntry entry = MakeEntry(RandomSentence(random), RandomTarget(random), "", RandomTarget(random));
            ASSERT_TRUE(file.AddEntry(entry.source, entry));
            // Assigning by key matches the archive, where adding a sentence whose key is stored
            // replaces that entry and leaves the count alone.
            model[NormalisedText(entry.source, true)] = entry;
        } else {
            auto chosen = model.begin();
            std::advance(chosen, random() % model.size());
            TBEEntry entry;
            std::string sentence = chosen->second.source;
            ASSERT_TRUE(file.FindEntry(sentence, entry, true));
            if (choice < 8) {
                // The second target is never empty here, so the update still has a text when the
                // first one is blanked; an update with only blank targets would be refused.
                entry.targets[1] = RandomTarget(random);
                entry.targets[0] = random() % 2 ? "" : RandomTarget(random);
                ASSERT_TRUE(file.UpdateEntry(entry));
                // The source is unchanged, so the entry stays under the same model key.
                chosen->second = entry;
            } else {
                file.DeleteEntry(entry);
                EXPECT_EQ(entry.forwardNode, 0u);
                model.erase(chosen);
            }
        }
        // Reading the file by its path after each step, while the library still has it open, shows
        // that the step's changes have reached the file and names the first step that breaks a
        // rule.
        const RawArchive raw(path);
        ASSERT_EQ(raw.Problems(), std::vector<std::string>{}) << "step " << step;
        ASSERT_EQ(raw.EntryCount(), model.size());
        const auto stored = raw.EntriesInOrder();
        ASSERT_EQ(stored.size(), model.size());
        // EntriesInOrder and the map both run in key order, so the two can be compared side by
        // side.
        auto expected = model.begin();
        for (const auto& [key, entry] : stored) {
            ASSERT_EQ(key, expected->first) << "step " << step;
            ASSERT_EQ(entry.targets, expected->second.targets);
            ++expected;
        }
        // The check looks up each entry twice and walks the archive both ways, so it runs only on
        // each hundredth step.
        if (step % 100 == 0)
            ExpectLibraryAgrees(file, model);
    }
    ExpectLibraryAgrees(file, model);
    const ArchiveVerdict verdict = file.CheckSoundness();
    EXPECT_TRUE(verdict.acceptable && !verdict.needsRepair);
}

TEST(ArchiveEntries, TheThousandAndFirstEntryGrowsTheNodeTable)
{
    TempFolder folder;
    const auto path = folder / "grow.tma";
    TBE_File file;
    OpenArchive(file, path);
    std::map<std::string, TBEEntry> model;
    for (int i = 0; i < 1001; ++i) {
        // An entry takes two nodes, one in each index, so 1000 entries use up the 2000 nodes of
        // the first table, which ends at 48 + 2000 * 20 = 40048.
        if (i == 1000) {
            EXPECT_EQ(file.ReadHeader().nodeTableEnd, 40048u);
            EXPECT_EQ(file.ReadHeader().freeNodes, 0u);
        }
        TBEEntry entry = MakeEntry("Sentence number " + std::to_string(i), "t" + std::to_string(i));
        ASSERT_TRUE(file.AddEntry(entry.source, entry));
        model[NormalisedText(entry.source, true)] = entry;
    }
    const ArchiveHeader header = file.ReadHeader();
    // The table has grown by at least another 2000 nodes: 40048 + 40000 = 80048.
    EXPECT_GE(header.nodeTableEnd, 80048u);
    EXPECT_EQ(header.entryCount, 1001u);
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
    ExpectLibraryAgrees(file, model);
}

TEST(ArchiveEntries, UpdatesRewriteInPlaceWhenTheTextsFitAndMoveWhenNot)
{
    TempFolder folder;
    const auto path = folder / "update.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry entry = MakeEntry("One sentence.", "abcdef");
    ASSERT_TRUE(file.AddEntry(entry.source, entry));
    TBEEntry shorter = MakeEntry("one sentence.", "abc");
    ASSERT_TRUE(file.AddEntry("One sentence.", shorter));
    const std::string afterShorter = RawArchive(path).Bytes();
    // This is still the size of the first record: 28 fixed bytes, 13 of source and 6 of target
    // make 47. The shorter text needs 44, so it was written over the old one and no block was
    // freed.
    EXPECT_EQ(afterShorter.size(), 40048u + 28 + 13 + 6);
    EXPECT_EQ(U32At(afterShorter, 36), 0u);

    TBEEntry longer = MakeEntry("One sentence.", "a much longer translation");
    ASSERT_TRUE(file.AddEntry(longer.source, longer));
    const std::string afterLonger = RawArchive(path).Bytes();
    // The longer record needs 28 + 13 + 25 = 66 bytes and no longer fits in 47. It moved, its old
    // block at 40048 heads the free list, and the in-use mark at offset 2 of that block is
    // cleared.
    EXPECT_EQ(U32At(afterLonger, 36), 40048u);
    EXPECT_EQ(U16At(afterLonger, 40048 + 2), 0);
    EXPECT_EQ(U32At(afterLonger, 44), 1u);
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
    std::string key = "ONE SENTENCE.";
    TBEEntry found;
    ASSERT_TRUE(file.FindEntry(key, found, true));
    EXPECT_EQ(found.targets[0], "a much longer translation");
}

TEST(ArchiveEntries, DeletingTheOnlyEntryEmptiesBothIndexesAndItsSpaceIsReused)
{
    TempFolder folder;
    const auto path = folder / "delete.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry entry = MakeEntry("Alone.", "x");
    ASSERT_TRUE(file.AddEntry(entry.source, entry));
    // DeleteEntry clears the node numbers in the entry it is given, so they are saved first.
    const std::uint32_t forward = entry.forwardNode;
    const std::uint32_t reverse = entry.reverseNode;
    file.DeleteEntry(entry);
    std::string bytes = RawArchive(path).Bytes();
    EXPECT_EQ(U32At(bytes, 20), 0u);
    EXPECT_EQ(U32At(bytes, 24), 0u);
    EXPECT_EQ(U32At(bytes, 44), 0u);
    // The forward node is released before the reverse one, so the reverse node heads the free list
    // and links to the forward node through its field at offset 4.
    EXPECT_EQ(U32At(bytes, 32), reverse);
    EXPECT_EQ(U32At(bytes, reverse + 4), forward);
    EXPECT_EQ(U32At(bytes, 36), 40048u);
    TBEEntry same = MakeEntry("Other.", "y");
    ASSERT_TRUE(file.AddEntry(same.source, same));
    bytes = RawArchive(path).Bytes();
    // "Other." with "y" needs 28 + 7 = 35 bytes, just what "Alone." with "x" left behind, so the
    // file does not grow.
    EXPECT_EQ(bytes.size(), 40048u + 28 + 7);
    EXPECT_EQ(U32At(bytes, 36), 0u);
    EXPECT_EQ(U32At(bytes, U32At(bytes, 20)), 40048u);
}

TEST(ArchiveEntries, NextFromTheLastEntryLeavesItUnchanged)
{
    TempFolder folder;
    TBE_File file;
    OpenArchive(file, folder / "last.tma");
    // Added out of order, so the neighbours found below come from the index and not from the order
    // of adding.
    for (const char* source : {"B b", "A a", "C c"}) {
        TBEEntry entry = MakeEntry(source, "x");
        ASSERT_TRUE(file.AddEntry(entry.source, entry));
    }
    std::string key = "C C";
    TBEEntry last;
    ASSERT_TRUE(file.FindEntry(key, last, true));
    EXPECT_FALSE(file.NextEntry(last));
    EXPECT_EQ(last.source, "C c");
    ASSERT_TRUE(file.PreviousEntry(last));
    EXPECT_EQ(last.source, "B b");
}

TEST(ArchiveEntries, EntriesThatCannotBeStoredAreRefusedWithoutWriting)
{
    TempFolder folder;
    const auto path = folder / "refused.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry kept = MakeEntry("Kept.", "k");
    ASSERT_TRUE(file.AddEntry(kept.source, kept));
    const std::string before = ReadWholeFile(path);
    // In turn: no source, a source that normalises to nothing, targets that are all blank, and a
    // record of 65536 bytes, one more than its 16-bit size field can hold.
    const TBEEntry refused[] = {
        MakeEntry("", "x"),
        MakeEntry(" \t\x81\x40 ", "x"),
        MakeEntry("No target.", "", " ", "\x81\x40"),
        MakeEntry("Too long.", std::string(65535 - 28 - 9 + 1, 'x')),
    };
    for (TBEEntry entry : refused)
        EXPECT_FALSE(file.AddEntry(entry.source, entry)) << entry.source;
    for (const TBEEntry& targets : {MakeEntry("Kept.", "", " "), MakeEntry("Kept.", std::string(65535 - 28 - 5 + 1, 'x'))}) {
        // The update keeps the nodes of the stored entry, so only the new targets can be the
        // reason for refusing it.
        TBEEntry update = kept;
        update.targets = targets.targets;
        EXPECT_FALSE(file.UpdateEntry(update));
    }
    EXPECT_TRUE(ReadWholeFile(path) == before);
    // 28 + 5 + 65502 bytes make a record of exactly 65535, the largest that is accepted.
    TBEEntry largest = MakeEntry("Fits.", std::string(65535 - 28 - 5, 'x'));
    EXPECT_TRUE(file.AddEntry(largest.source, largest));
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
}

TEST(ArchiveEntries, DeletingAnEntryThatIsNotStoredIsRefusedAndTheArchiveStaysOpen)
{
    TempFolder folder;
    const auto path = folder / "twice.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry entry = MakeEntry("Once.", "x");
    ASSERT_TRUE(file.AddEntry(entry.source, entry));
    // The copy keeps its node numbers when DeleteEntry clears those in entry, so the two deletes
    // below are refused on different grounds.
    TBEEntry copy = entry;
    file.DeleteEntry(entry);
    const std::string before = ReadWholeFile(path);
    EXPECT_THROW(file.DeleteEntry(entry), TBE_File::TBEBadFileErrorException);
    EXPECT_THROW(file.DeleteEntry(copy), TBE_File::TBEBadFileErrorException);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(ReadWholeFile(path) == before);
    // The stale copy's nodes now hold another entry.
    TBEEntry other = MakeEntry("Other.", "y");
    ASSERT_TRUE(file.AddEntry(other.source, other));
    TBEEntry again = MakeEntry("Once.", "z");
    ASSERT_TRUE(file.AddEntry(again.source, again));
    const std::string stored = ReadWholeFile(path);
    // "Once." is stored again but under another node, so the last delete cannot be refused just
    // because the sentence is absent; the stale node numbers have to be noticed.
    ASSERT_NE(copy.forwardNode, again.forwardNode);
    EXPECT_THROW(file.DeleteEntry(copy), TBE_File::TBEBadFileErrorException);
    EXPECT_TRUE(ReadWholeFile(path) == stored);
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
}
