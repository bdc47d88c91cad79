#include "common/prefs/RegistryKeyWatcher.h"

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    RegCloseKey(key);
}

// A change made before the watcher thread has asked for its first notice goes unseen, so
// the write is repeated until the notifier reports one. True when it did.
bool WriteUntilNoticed(const std::function<void()>& write, base::Event& noticed)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        write();
        if (noticed.Wait(1000))
            return true;
    }
    return false;
}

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

TEST_F(RegistryKeyWatcherTest, AWriteByAnotherProcessCallsTheNotifierOnceOnTheWatcherThread)
{
    RecordingNotifier notifier;
    RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, kWatched, true, kFilter);
    ASSERT_TRUE(WriteUntilNoticed(
        [] { RunPeer({"set", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", "English", "x"}); },
        notifier.called));
    EXPECT_NE(notifier.thread, std::this_thread::get_id());
    EXPECT_FALSE(notifier.called.Wait(0));
    EXPECT_EQ(notifier.calls, 1);

    EXPECT_TRUE(WriteUntilNoticed([] { WriteValue(kWatched, "CurrentUILanguage"); }, notifier.called))
        << "the watch is renewed after each notice";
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
    ASSERT_TRUE(WriteUntilNoticed([] { WriteValue(kWatched, "CurrentUILanguage"); }, notifier.called));
    // Both notices may come before this thread wakes, and the event then holds one signal
    // for the two, so the count says whether the second came.
    while (notifier.calls < 2 && notifier.called.Wait(10000)) {
    }
    EXPECT_GE(notifier.calls, 2) << "the write of the first notice was lost";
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
    ASSERT_TRUE(WriteUntilNoticed([] { WriteValue(kWatched, "a"); }, notifier.entered));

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

    ASSERT_TRUE(WriteUntilNoticed([] { WriteValue(kWatched, "b"); }, notifier.called)) << "the copy watches the key";
    copy = empty;
    EXPECT_FALSE(copy.IsWatching());
}

} // namespace
} // namespace client
