/*
 * Checks the shared diagnostics log, which keeps the newest 64 entries, oldest first, and takes
 * entries from several threads. The log outlasts a test, so each one clears it before and after.
 */
#include "engine/enja/core/shared/CoreDiagnostics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

TEST(CoreDiagnostics, KeepsTheNewestEntriesInOrder)
{
    ClearCoreDiagnostics();
    for (int i = 0; i < 100; ++i)
        RecordCoreDiagnostic({"entry " + std::to_string(i), std::to_string(i)});
    const std::vector<CoreDiagnostic> log = CoreDiagnostics();
    // Of 100 entries the first 36 have been pushed out, leaving 36 to 99.
    ASSERT_EQ(log.size(), 64u);
    EXPECT_EQ(log.front().text, "entry 36");
    EXPECT_EQ(log.back().brief, "99");
    ClearCoreDiagnostics();
    EXPECT_TRUE(CoreDiagnostics().empty());
}

TEST(CoreDiagnostics, ThreadsWritingTogetherLoseNoKeptEntry)
{
    ClearCoreDiagnostics();
    std::vector<std::thread> threads;
    // Four threads with eight entries each make 32, below the limit, so a missing entry cannot
    // have been pushed out.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 8; ++i)
                RecordCoreDiagnostic({std::to_string(t) + "/" + std::to_string(i), ""});
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<CoreDiagnostic> log = CoreDiagnostics();
    std::set<std::string> texts;
    for (const CoreDiagnostic& entry : log)
        texts.insert(entry.text);
    EXPECT_EQ(log.size(), 32u);
    EXPECT_EQ(texts.size(), 32u);
    ClearCoreDiagnostics();
}

} // namespace
} // namespace enja
