// The term extractor library as an outside client meets it once the suite is staged: its
// object made by ProgID through the registry that staging writes, the library that registry
// names loaded into the client, and a run against the staged locator and engine.
#include "termextract/TermRecord.h"
#include "termextract/test/FrequencyClient.h"

#include "platform/base/test/EmbeddingServers.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <dlfcn.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace termextract::test {
namespace {

constexpr int kRunBoundSeconds = 120;
constexpr int kEndingBoundMs = 30000;

std::filesystem::path StagedLibrary()
{
    return std::filesystem::path(STAGE_FOLDER) / "lib" / "libTermExtractor.so";
}

// The file of the library whose code serves the object's interface.
std::filesystem::path LibraryServing(IUnknown* object)
{
    const void* const* table = *reinterpret_cast<const void* const* const*>(object);
    Dl_info info{};
    if (::dladdr(table[0], &info) == 0 || info.dli_fname == nullptr)
        return {};
    return std::filesystem::weakly_canonical(info.dli_fname);
}

// Ends the servers that the object layer started with the registry in `folder`, waiting for
// each to go (killing one that outlasts the bound), so that none writes into the folder once
// it is removed.
void EndServersOf(const std::filesystem::path& folder)
{
    for (const pid_t server : EmbeddingServersFor("", folder.string())) {
        const int handle = static_cast<int>(::syscall(SYS_pidfd_open, server, 0));
        ::kill(server, SIGTERM);
        if (handle < 0)
            continue;
        pollfd ended{handle, POLLIN, 0};
        if (::poll(&ended, 1, kEndingBoundMs) != 1)
            ::kill(server, SIGKILL);
        ::close(handle);
    }
}

class StagedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path stage = STAGE_FOLDER;
        ASSERT_TRUE(std::filesystem::exists(StagedLibrary()) && std::filesystem::exists(stage / "registry"))
            << "the suite is not staged in " << stage << ": run ./x stage";
        std::filesystem::copy(stage / "registry", registry_.Folder(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        initialised_ = true;
    }

    void TearDown() override
    {
        object_.Reset();
        if (initialised_)
            CoUninitialize();
        EndServersOf(registry_.Folder());
    }

    TestRegistry registry_;
    bool initialised_ = false;
    com::ComPtr<IFrequencyCOM> object_;
};

TEST_F(StagedLibraryTest, TheProgIDLoadsTheStagedLibraryWhichRunsWithTheStagedEngine)
{
    object_ = CreateFrequencyCom();
    ASSERT_TRUE(object_);
    EXPECT_EQ(LibraryServing(object_.Get()), std::filesystem::weakly_canonical(StagedLibrary()))
        << "the staged library, not the build's own, serves the object";
    LONG status = 0;
    ASSERT_EQ(object_->SetProperty(4, 2, 1, 0, 0, 0, 1, 1, &status), S_OK);
    ASSERT_EQ(status, 1);
    const std::u16string text = u"The source code is here. Read the source code of the program.";
    ASSERT_EQ(object_->StartFrequencyPair(com::Bstr(u"English to Japanese").Get(), com::Bstr(u"").Get(),
                                          com::Bstr(text).Get(), &status),
              S_OK);
    ASSERT_EQ(status, 1);
    ASSERT_TRUE(WaitUntilIdle(*object_, kRunBoundSeconds));
    EXPECT_EQ(SentenceStarts(*object_, &status), (std::vector<int>{0, 24}));
    EXPECT_EQ(status, 1) << "the run completed";
    const std::vector<TermView> pairs = Terms(*object_, 2, &status);
    EXPECT_EQ(status, 1);
    const auto sourceCode =
        std::find_if(pairs.begin(), pairs.end(), [](const TermView& term) { return term.word == u"source code"; });
    ASSERT_NE(sourceCode, pairs.end());
    EXPECT_EQ(sourceCode->count, 2);
    EXPECT_EQ(sourceCode->starts, (std::vector<int>{4, 34}));
    ASSERT_FALSE(sourceCode->codes.empty());
    for (const int code : sourceCode->codes)
        EXPECT_NE(code & eTermNoun, 0) << code;
}

} // namespace
} // namespace termextract::test
