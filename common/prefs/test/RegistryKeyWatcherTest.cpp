#include "common/prefs/RegistryKeyWatcher.h"

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace client {
namespace {

constexpr const char* kWatched = "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences";
constexpr DWORD kFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

class RecordingNotifier : public RegistryKeyWatcher::Notifier {
public:
    void NoteKeyChanged() override
    {
        thread = std::this_thread::get_id();
        ++calls;
        called.Set();
    }

    std::atomic<int> calls{0};
    std::thread::id thread;
    base::Event called{base::Event::ResetMode::Auto};
};

void CreateKey(const char* path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void WriteValue(const char* path, const char* name)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A generous bound on a notice that is expected: only a failure guard.
constexpr DWORD kExpected = 20000;

constexpr const char* kFontsPeerPath = "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts";

class RegistryKeyWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateKey(kWatched);
        // The sub-key exists before any watch, so each write below is one change.
        CreateKey("Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts");
    }

    TestRegistry registry;
};

// Each write is made once and noticed once; the notice of a later write comes after every
// notice of an earlier one, so the count at the last notice says whether any came twice.
TEST_F(RegistryKeyWatcherTest, AWriteByAnotherProcessCallsTheNotifierOnceOnTheWatcherThread)
{
    RecordingNotifier notifier;
    RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    ASSERT_EQ(RunPeer({"set", kFontsPeerPath, "English", "x"}), 0);
    ASSERT_TRUE(notifier.called.Wait(kExpected));
    EXPECT_NE(notifier.thread, std::this_thread::get_id());

    WriteValue(kWatched, "CurrentUILanguage");
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the watch is renewed after each notice";
    EXPECT_EQ(notifier.calls, 2);
}

// The first request is made before the constructor returns: a write made at once, by this
// process or another, is never lost. Each round is a new watcher and one write.
TEST_F(RegistryKeyWatcherTest, AWriteRightAfterTheWatcherIsMadeIsNoticed)
{
    for (int round = 0; round < 20; ++round) {
        RecordingNotifier notifier;
        RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
        if (round % 4 == 0)
            ASSERT_EQ(RunPeer({"set", kFontsPeerPath, "English", std::to_string(round)}), 0);
        else
            WriteValue(kWatched, ("Round" + std::to_string(round)).c_str());
        ASSERT_TRUE(notifier.called.Wait(kExpected)) << "round " << round;
    }
}

TEST_F(RegistryKeyWatcherTest, AKeyDeletedAndMadeAgainIsWatchedAgain)
{
    RecordingNotifier notifier;
    RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    ASSERT_EQ(RunPeer({"delete-tree", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences"}), 0);
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the deletion is a change";

    CreateKey(kWatched);
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the key's coming back is a change";
    WriteValue(kWatched, "CurrentUILanguage");
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the key made again is watched";
    EXPECT_EQ(notifier.calls, 3);
}

TEST_F(RegistryKeyWatcherTest, AWatcherThatAwaitsAMissingKeyNoticesItsMakingAndThenItsChanges)
{
    constexpr const char* kLater = "Software\\Quillmark_Corp\\KMaxV4\\Later\\Deeper";
    RecordingNotifier notifier;
    RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kLater, true, kFilter,
                               RegistryKeyWatcher::IfMissing::Await);
    EXPECT_TRUE(watcher.IsWatching());

    // Keys made beside the missing one, and above it, are no change of it.
    CreateKey("Software\\Quillmark_Corp\\KMaxV4\\Beside");
    CreateKey("Software\\Quillmark_Corp\\KMaxV4\\Later");
    ASSERT_EQ(RunPeer({"create", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\Later\\Deeper"}), 0);
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the key's making is a change";
    WriteValue(kLater, "v");
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the key made is watched";
    EXPECT_EQ(notifier.calls, 2);
}

// Writes the watched key from inside its first notice, where the watch is between two
// notices.
class WritingNotifier : public RecordingNotifier {
public:
    void NoteKeyChanged() override
    {
        if (calls == 0)
            WriteValue(kWatched, "WrittenDuringTheNotice");
        RecordingNotifier::NoteKeyChanged();
    }
};

TEST_F(RegistryKeyWatcherTest, AChangeMadeWhileTheNotifierRunsIsNoticedToo)
{
    WritingNotifier notifier;
    RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    WriteValue(kWatched, "CurrentUILanguage");
    ASSERT_TRUE(notifier.called.Wait(kExpected));
    // Both notices may come before this thread wakes, and the event then holds one signal
    // for the two, so the count says whether the second came.
    while (notifier.calls < 2 && notifier.called.Wait(kExpected)) {
    }
    EXPECT_EQ(notifier.calls, 2) << "the write of the first notice was lost, or noticed twice";
}

TEST_F(RegistryKeyWatcherTest, AMissingKeyThrowsEFail)
{
    RecordingNotifier notifier;
    try {
        RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, "Software\\Missing", true, kFilter);
        FAIL() << "no exception";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
}

class BlockingNotifier : public RegistryKeyWatcher::Notifier {
public:
    void NoteKeyChanged() override
    {
        entered.Set();
        release.Wait();
        returned = true;
    }

    base::Event entered{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};
    std::atomic<bool> returned{false};
};

TEST_F(RegistryKeyWatcherTest, DestroyingAWatcherWaitsForARunningNotifier)
{
    BlockingNotifier notifier;
    auto watcher = std::make_unique<RegistryKeyWatcher>(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    WriteValue(kWatched, "a");
    ASSERT_TRUE(notifier.entered.Wait(kExpected));

    std::atomic<bool> returnedBeforeDestruction{false};
    base::Event destroyed(base::Event::ResetMode::Manual);
    std::thread destroyer([&] {
        watcher.reset();
        returnedBeforeDestruction = notifier.returned.load();
        destroyed.Set();
    });
    EXPECT_FALSE(destroyed.Wait(0)) << "the destruction cannot end while the notifier runs";
    notifier.release.Set();
    destroyer.join();
    EXPECT_TRUE(returnedBeforeDestruction);
}

TEST_F(RegistryKeyWatcherTest, AssignmentBetweenEmptyAndWatchingWatchers)
{
    RecordingNotifier notifier;
    RegistryKeyWatcher watching(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    RegistryKeyWatcher empty;

    RegistryKeyWatcher copy;
    copy = watching;
    EXPECT_TRUE(copy.IsWatching());
    EXPECT_TRUE(watching.IsWatching()) << "the other watch goes on";

    watching = empty;
    EXPECT_FALSE(watching.IsWatching());
    EXPECT_FALSE(empty.IsWatching());

    WriteValue(kWatched, "b");
    ASSERT_TRUE(notifier.called.Wait(kExpected)) << "the copy watches the key";
    EXPECT_EQ(notifier.calls, 1) << "the watch that was replaced notices nothing";
    copy = empty;
    EXPECT_FALSE(copy.IsWatching());
}

} // namespace
} // namespace client
