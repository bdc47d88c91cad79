// A process killed while it adds entries one change at a time: the file it leaves opens with
// a sound container and holds every entry the process reported added, and at most the one it
// was adding besides.
#include "engine/enja/userdict/UDFile_EX_50.h"

#include "engine/enja/userdict/test/UDAddLoopSteps.h"
#include "platform/base/test/SaveLoopProcess.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace enja {
namespace {

using namespace test;

// Checks the file and gives the number of the last entry it holds, or -1 when it holds
// none; it must hold the loop's entries from 0 up to that one and no others.
int LastEntryIn(const std::filesystem::path& path)
{
    UDFile_EX_50 file(path, false);
    EXPECT_NO_THROW(file.CheckContainer());
    const int last = static_cast<int>(file.EntryCount()) - 1;
    for (int n = 0; n <= last; ++n) {
        const UDEntryInOSS_EX entry = AddedEntry(n);
        EXPECT_TRUE(file.ContainsEntry(entry)) << "entry " << n;
        const std::vector<UDEntryInOSS_EX> found = file.Lookup(entry.form[0]);
        EXPECT_TRUE(found.size() == 1 && CompareEntries(found[0], entry) == 0) << "entry " << n;
    }
    int walked = 0;
    for (auto it = file.SeekGroupLeader(u""); !it.AtEnd(); it.Next())
        ++walked;
    EXPECT_EQ(walked, last + 1);
    return last;
}

TEST(UDFileKill, AKilledAddingProcessLeavesEveryReportedEntryFindable)
{
    TempFolder folder;
    const auto path = folder / "killed.WQUEJ";
    UDFile_EX_50(path, true);
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> entriesBeforeKill(0, 3);
    int next = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SaveLoopProcess loop(USERDICT_ADD_LOOP_PATH, path, next);
        // Killed once it tells that it is about to make the chosen disk change of a later
        // entry (an entry of fewer changes is committed by then): in that change or soon
        // after, before any report is read.
        const int killAt = ChangeReport(next + entriesBeforeKill(random), round % 7);
        int seen = -1;
        while (seen < killAt) {
            const std::optional<int> report = loop.NextReport();
            ASSERT_TRUE(report) << "the add loop ended";
            seen = *report;
        }
        const int reported = EntryCommittedBy(loop.Kill(seen));
        int last = -2;
        ASSERT_NO_THROW(last = LastEntryIn(path));
        // The add under way may have committed without being reported.
        EXPECT_TRUE(last == reported || last == reported + 1) << "entry " << last << " after " << reported;
        next = last + 1;
    }
    EXPECT_GT(next, 20);
}

} // namespace
} // namespace enja
