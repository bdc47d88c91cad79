#include "client/framework/RegistryKeyWatcherHelper.h"

#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/Event.h"
#include "platform/registry/test/TestRegistry.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace client {
namespace {

// A generous bound on a notice that is expected: only a failure guard.
constexpr DWORD kExpected = 20000;

const std::string kFontsPath = std::string(kSuiteKeyPath) + "\\" + kFontPrefsSection;

// The shared font key's helper, whose notices the test can also wait for.
class NoticedFontWatcher : public SharedFontSettingsRegistryKeyWatcher {
public:
    explicit NoticedFontWatcher(QWidget* window) { SetWindow(window); }
    // The watch ends before this object's own parts go, as the notifier uses them.
    ~NoticedFontWatcher() override { SetWatching(false); }

    void NoteKeyChanged() override
    {
        SharedFontSettingsRegistryKeyWatcher::NoteKeyChanged();
        noticed.Set();
    }

    base::Event noticed{base::Event::ResetMode::Auto};
};

void WriteFontValue(int value)
{
    XQPrefsFile_FontPrefs prefs;
    prefs.WriteInt("Changes", value);
}

class RegistryKeyWatcherHelperTest : public ::testing::Test {
protected:
    TestRegistry registry;
    QWidget window;
};

// Watching starts before SetWatching returns: one write made at once is taken up. Each
// round is a new helper and one write.
TEST_F(RegistryKeyWatcherHelperTest, AWriteRightAfterWatchingStartsIsTakenUp)
{
    for (int round = 0; round < 20; ++round) {
        NoticedFontWatcher watcher(&window);
        watcher.SetWatching(true);
        ASSERT_TRUE(watcher.IsWatching());
        WriteFontValue(round);
        ASSERT_TRUE(watcher.noticed.Wait(kExpected)) << "round " << round;
        EXPECT_TRUE(watcher.TakeChanged());
        EXPECT_FALSE(watcher.Changed());
    }
}

// Settings reset by deleting the shared key, then written again, are still taken up.
TEST_F(RegistryKeyWatcherHelperTest, TheSharedKeyDeletedAndMadeAgainIsStillWatched)
{
    NoticedFontWatcher watcher(&window);
    watcher.SetWatching(true);
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kFontsPath.c_str()), ERROR_SUCCESS);
    ASSERT_TRUE(watcher.noticed.Wait(kExpected)) << "the deletion is a change";
    EXPECT_TRUE(watcher.TakeChanged());

    WriteFontValue(1);
    ASSERT_TRUE(watcher.noticed.Wait(kExpected)) << "the key made again is a change";
    EXPECT_TRUE(watcher.TakeChanged());
    WriteFontValue(2);
    ASSERT_TRUE(watcher.noticed.Wait(kExpected)) << "the key made again is watched";
    EXPECT_TRUE(watcher.TakeChanged());
}

} // namespace
} // namespace client
