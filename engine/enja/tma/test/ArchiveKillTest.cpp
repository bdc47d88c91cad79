#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveEditSteps.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/SaveLoopProcess.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace enja;
using namespace enja::test;

namespace {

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
    int from = 0;
    const auto lastEditIn = [&](const std::filesystem::path& archive) {
        TBE_File file;
        file.Open(archive, true, 0);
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
        const rlimit limit{40048 + 4000, 40048 + 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int added = 0;
        bool closed = false;
        bool notOpen = false;
        TBE_File file;
        try {
            file.Open(path, true, 0);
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
        const int results[3] = {added, closed, notOpen};
        (void)!::write(report[1], results, sizeof results);
        ::_exit(0);
    }
    ::close(report[1]);
    int results[3] = {};
    ASSERT_EQ(::read(report[0], results, sizeof results), static_cast<ssize_t>(sizeof results));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    const int added = results[0];
    EXPECT_GT(added, 10);
    EXPECT_TRUE(results[1]);
    EXPECT_TRUE(results[2]);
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
