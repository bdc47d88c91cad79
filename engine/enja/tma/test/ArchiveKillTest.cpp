/*
 * Stops archive work in the middle, by SIGKILL or by a write that fails, and checks what can still
 * be read afterwards. The work runs in a child process, and the parent opens the file once the
 * child is gone. After edits or a failed write the archive may need RepairIndexes, and then the
 * finished edits must be there. After a stopped repair or conversion, the file or its backup must
 * hold the original bytes, or the new archive must be complete. Progress and results come back
 * through pipes, since the memory of a forked child is not shared with the parent.
 */
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveEditSteps.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "engine/enja/tma/test/OldArchiveWriter.h"
#include "platform/base/test/SaveLoopProcess.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

using namespace enja;
using namespace enja::test;

namespace {

// Keyed by the source as it was written, not by the normalised key, so that the result compares
// directly with StoredAfter.
std::map<std::string, std::string> Stored(const std::filesystem::path& path)
{
    std::map<std::string, std::string> stored;
    for (const auto& [key, entry] : RawArchive(path).EntriesInOrder())
        stored[entry.source] = entry.targets[0];
    return stored;
}

} // namespace

TEST(ArchiveKill, AKilledEditorLeavesEveryCommittedEditFindable)
{
    TempFolder folder;
    const auto path = folder / "killed.tma";
    {
        TBE_File file;
        OpenArchive(file, path);
    }
    // The first edit not yet known to be in the archive. The lambda holds it by reference and
    // moves it on, so each search starts where the last one ended.
    int from = 0;
    const auto lastEditIn = [&](const std::filesystem::path& archive) {
        TBE_File file;
        file.Open(archive, true, 0);
        // A kill in the middle of a change leaves the flag set, and the indexes are rebuilt before
        // the archive is judged.
        if (file.ReadHeader().changing != 0) {
            EXPECT_TRUE(file.RepairIndexes());
        }
        const ArchiveVerdict verdict = file.CheckSoundness();
        EXPECT_TRUE(verdict.acceptable && !verdict.needsRepair);
        EXPECT_EQ(RawArchive(archive).Problems(), std::vector<std::string>{});
        // The loop may have gone on well past the edits read so far; each edit leaves a state
        // of its own (each sets a text of its own or deletes a stored sentence), so the first
        // state equal to the archive's is the edit it holds.
        const auto stored = Stored(archive);
        std::map<std::string, std::string> expected = StoredAfter(from - 1);
        // Starts at the last edit already seen, because the loop may have been killed before it
        // committed another. The bound of 5000 makes the search end when no state matches.
        for (int last = from - 1; last < from + 5000; ++last) {
            if (expected == stored) {
                from = last + 1;
                return last;
            }
            const ArchiveEdit edit = EditNumber(last + 1, expected);
            if (edit.remove)
                expected.erase(edit.source);
            else
                expected[edit.source] = edit.target;
        }
        ADD_FAILURE() << "the archive holds no state the edits went through";
        // -1 is a real answer, an archive with no edits yet, so failure needs another number.
        return -2;
    };
    const int next = KillSaveLoopRepeatedly(ARCHIVE_EDIT_LOOP_PATH, path, 40, lastEditIn);
    EXPECT_GT(next, 40);
}

TEST(ArchiveFailures, AWriteThatFailsLeavesTheChangeFlagSetAndTheFileClosed)
{
    TempFolder folder;
    const auto path = folder / "full.tma";
    {
        TBE_File file;
        OpenArchive(file, path);
    }
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The file may grow a little and no more, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // Room for 4000 bytes after the empty archive. A record here takes 136 or 137 bytes, so 29
        // fit. With SIGXFSZ ignored, the write past the limit returns an error instead of ending
        // the process.
        const rlimit limit{40048 + 4000, 40048 + 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int added = 0;
        bool closed = false;
        bool notOpen = false;
        TBE_File file;
        try {
            file.Open(path, true, 0);
            // added goes up only after AddEntry returns, so it counts the finished entries and
            // leaves out the one that failed.
            for (;; ++added) {
                TBEEntry entry = MakeEntry("Entry " + std::to_string(added) + ".", std::string(100, 'x'));
                file.AddEntry(entry.source, entry);
            }
        } catch (const client::FileException&) {
            closed = !file.IsOpen();
            try {
                std::string sentence = "Entry 0.";
                TBEEntry entry;
                file.FindEntry(sentence, entry, true);
            } catch (const TBE_File::TBEFileNotOpenErrorException&) {
                notOpen = true;
            }
        }
        // Expectations that fail in the child would not reach the parent's test run, so the child
        // sends plain numbers for the parent to judge.
        const int results[3] = {added, closed, notOpen};
        (void)!::write(report[1], results, sizeof results);
        ::_exit(0);
    }
    ::close(report[1]);
    int results[3] = {};
    // A short read means that the child died before reporting, and the numbers would then mean
    // nothing.
    ASSERT_EQ(::read(report[0], results, sizeof results), static_cast<ssize_t>(sizeof results));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    const int added = results[0];
    EXPECT_GT(added, 10);
    EXPECT_TRUE(results[1]);
    EXPECT_TRUE(results[2]);
    // The flag at offset 8 stays set in the file, which tells the next opener that a change did
    // not finish.
    EXPECT_EQ(U16At(ReadWholeFile(path), 8), 1);

    TBE_File file;
    file.Open(path, true, 0);
    ASSERT_TRUE(file.RepairIndexes());
    for (int i = 0; i < added; ++i) {
        std::string sentence = "Entry " + std::to_string(i) + ".";
        TBEEntry entry;
        EXPECT_TRUE(file.FindEntry(sentence, entry, true)) << sentence;
    }
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
}

namespace {

// Reports every fiftieth tick of a long operation with one byte on a pipe.
class TickingIndicator : public TBE_BusyIndicator {
public:
    explicit TickingIndicator(int fd) : fd_(fd) {}
    void Tick() override
    {
        // One byte for fifty ticks, so the parent counts reports and not single ticks.
        if (++ticks_ % 50 == 0)
            (void)!::write(fd_, "t", 1);
    }

private:
    int fd_;
    int ticks_ = 0;
};

// Runs the step on the archive in a child process and kills the child after `ticks`
// reports of progress, or lets it finish when it reports fewer.
void KillDuring(const std::filesystem::path& path, int ticks, const std::function<void(TBE_File&)>& step)
{
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(progress[0]);
        // Declared before the file, which keeps a pointer to it, so that it is destroyed later.
        TickingIndicator busy(progress[1]);
        TBE_File file(&busy);
        file.Open(path, true, 0);
        step(file);
        ::_exit(0);
    }
    ::close(progress[1]);
    char tick;
    // The parent has closed its own write end, so read returns 0 once the child exits and the loop
    // ends early. A child that has already finished stays waitable until waitpid, so the kill
    // cannot reach another process.
    for (int i = 0; i < ticks && ::read(progress[0], &tick, 1) == 1; ++i) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(progress[0]);
}

// Whether the archive is a finished, sound one with every entry.
bool Complete(const std::filesystem::path& path)
{
    // An archive that cannot be opened counts as incomplete and does not fail the test by itself,
    // since the backup may still be whole.
    try {
        TBE_File file;
        file.Open(path, false, 0);
        const ArchiveVerdict verdict = file.CheckSoundness();
        return verdict.acceptable && !verdict.needsRepair && file.ReadHeader().changing == 0 &&
               file.ReadHeader().entryCount == 2000 && RawArchive(path).Problems().empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<OldEntry> ManyOldEntries()
{
    std::vector<OldEntry> entries;
    // 2000 entries give a repair or conversion enough work to be stopped at different points.
    for (int i = 0; i < 2000; ++i)
        entries.push_back({"Stored sentence number " + std::to_string(i) + ".", {"t" + std::to_string(i), "", ""}, false});
    return entries;
}

} // namespace

TEST(ArchiveKill, AKilledRepairOrConversionLeavesTheArchiveOrItsBackupWhole)
{
    TempFolder folder;
    const std::string old = OldArchiveBytes(ManyOldEntries());
    const auto source = folder / "source.tma";
    WriteWholeFile(source, old);
    {
        TBE_File file;
        file.Open(source, true, 0);
        // The converted archive becomes the starting point of the repair case.
        ASSERT_TRUE(file.Rebuild(2));
    }
    std::string flagged = ReadWholeFile(source);
    // Setting the change flag on a sound archive makes it look like one whose last change was cut
    // short.
    PutU16(flagged, 8, 1);
    struct Case {
        const char* name;
        const std::string* original;
        const char* backup;
        std::function<void(TBE_File&)> step;
    };
    const Case cases[] = {
        {"repair", &flagged, "memory-backup.tma", [](TBE_File& file) { file.RepairIndexes(); }},
        {"conversion", &old, "memory35.tma", [](TBE_File& file) { file.Rebuild(2); }},
    };
    std::mt19937 random(31);
    for (const Case& c : cases) {
        for (int kill = 0; kill < 8; ++kill) {
            // A new folder for each kill, so a backup left by an earlier round cannot pass for
            // this one's.
            TempFolder work;
            const auto path = work / "memory.tma";
            WriteWholeFile(path, *c.original);
            // 1 to 80 reports are 50 to 4000 ticks; when the step makes fewer, it runs to its end.
            KillDuring(path, static_cast<int>(1 + random() % 80), c.step);
            // Exact bytes are compared, so a partly written backup does not count as one.
            const bool untouched = ReadWholeFile(path) == *c.original;
            const bool backedUp =
                std::filesystem::exists(work / c.backup) && ReadWholeFile(work / c.backup) == *c.original;
            EXPECT_TRUE(untouched || backedUp || Complete(path)) << c.name << " kill " << kill;
        }
    }
}
