// A document killed while it saves: the real document in a child process saves generation
// after generation and is killed with SIGKILL after a seeded random number of saves, or
// ended by the kernel at a seeded random byte of its new file (RLIMIT_FSIZE with SIGXFSZ
// at its default). After each end the file holds one whole generation: the last one
// reported, or the one under way when its save had committed.
#include "DocumentFileTestSupport.h"
#include "SaveGenerations.h"

#include "platform/base/test/SaveLoopProcess.h"
#include "platform/storage/CompoundFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <random>

namespace editor::testing {
namespace {

constexpr int kRuns = 100;

class DocumentKillTest : public DocumentFileTest {
protected:
    // The generation the file holds whole; -1 (a failure) when it holds none.
    int GenerationOnDisk()
    {
        TranslatorAssistantDoc document;
        com::ComPtr<IStorage> root = storage::OpenCompoundFile(path, STGM_READ | STGM_SHARE_DENY_WRITE);
        document.LoadFromStorage(*root.Get());
        const std::optional<int> generation = GenerationIn(document);
        EXPECT_TRUE(generation) << "the file holds no whole generation";
        return generation.value_or(-1);
    }
    // Beside the file only what a killed writer's rename may leave, which the next save
    // takes away.
    void ExpectOnlyLeftoversBeside()
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "killed.tad" || name.starts_with("killed.tad.new-")) << name;
        }
    }
    // A last save here, which leaves the file alone in its folder.
    void SaveOnceMore(int n)
    {
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        FillGeneration(document, n);
        ASSERT_TRUE(document.OnSaveDocument(path));
        EXPECT_EQ(GenerationOnDisk(), n);
        EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }

    std::filesystem::path path = folder / "killed.tad";
};

TEST_F(DocumentKillTest, KilledAfterAnyNumberOfSavesTheFileHoldsOneWholeGeneration)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 3);
    int next = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        SaveLoopProcess loop(DOCUMENT_SAVE_LOOP_PATH, path, next);
        int reported = next - 1;
        for (int reports = reportsBeforeKill(random); reports > 0; --reports) {
            const std::optional<int> report = loop.NextReport();
            ASSERT_TRUE(report) << "the save loop ended";
            reported = *report;
        }
        reported = loop.Kill(reported);
        const int saved = GenerationOnDisk();
        EXPECT_TRUE(saved == reported || saved == reported + 1) << "generation " << saved << " after " << reported;
        ExpectOnlyLeftoversBeside();
        next = saved + 1;
    }
    SaveOnceMore(next);
}

TEST_F(DocumentKillTest, EndedByTheKernelAtAnyByteOfTheNewFileTheOldOneStaysWhole)
{
    SaveOnceMore(0);
    const auto size = std::filesystem::file_size(path);
    std::mt19937 random(20261220);
    // From past the registry's small files to the last byte of the new document.
    std::uniform_int_distribution<std::uintmax_t> limitBytes(64 * 1024, size - 1);
    int last = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string limit = std::to_string(limitBytes(random));
        ::setenv("DOCUMENT_SAVE_FILE_LIMIT", limit.c_str(), 1);
        {
            SaveLoopProcess loop(DOCUMENT_SAVE_LOOP_PATH, path, last + 1);
            EXPECT_FALSE(loop.NextReport()) << "saved under a limit of " << limit << " bytes";
            loop.Kill(last);
        }
        ::unsetenv("DOCUMENT_SAVE_FILE_LIMIT");
        EXPECT_EQ(GenerationOnDisk(), last) << "limit " << limit;
        ExpectOnlyLeftoversBeside();
    }
    SaveOnceMore(last + 1);
}

} // namespace
} // namespace editor::testing
