/*
 * Checks that a save cut off by SIGKILL leaves a whole image in the registry, either the old one
 * or one from the killed process. Each round stores "old", starts a second process that saves over
 * the same value, counts its writes through change notifications, kills it and loads the value
 * back. The number of awaited writes grows with the round, so the kills fall at different points.
 */
#include "common/prefs/RegistryValues.h"

#include "TestPersistObject.h"
#include "platform/base/Event.h"
#include "platform/base/Process.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>

namespace client {
namespace {

using testing::TestPersistObject;

// The image is one of those the saving process writes: one repeated letter, 1000 plus a
// multiple of 5000 bytes long.
bool IsWholeImage(const std::string& text)
{
    // Accepted sizes are 1000, 6000, 11000 and so on up to 31000; a cut image of 3500 bytes fails,
    // as 2500 is no multiple of 5000. The lower bound comes first: it keeps the unsigned
    // subtraction from wrapping and front() from meeting an empty string.
    return text.size() >= 1000 && (text.size() - 1000) % 5000 == 0 && text.size() <= 31000 &&
           std::all_of(text.begin(), text.end(), [&](char c) { return c == text.front(); });
}

// Kills the process when the test leaves, however it leaves.
class KilledAtExit {
public:
    explicit KilledAtExit(base::Process& process) : process_(process) {}
    ~KilledAtExit()
    {
        // Once the process has been waited for, its id may belong to another one, so no signal is
        // sent then.
        if (!process_.HasEnded()) {
            ::kill(process_.Id(), SIGKILL);
            process_.Wait();
        }
    }
    KilledAtExit(const KilledAtExit&) = delete;
    KilledAtExit& operator=(const KilledAtExit&) = delete;

private:
    base::Process& process_;
};

TEST(KillTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewImageWhole)
{
    for (int round = 0; round < 5; ++round) {
        TestRegistry registry;
        HKEY parent = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\KillTest", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &parent, nullptr),
                  ERROR_SUCCESS);
        auto old = TestPersistObject::Create("old");
        SavePersistStreamToRegistry(old.Get(), parent, "Styles", "Formal");
        HKEY styles = nullptr;
        ASSERT_EQ(RegOpenKeyExA(parent, "Styles", 0, KEY_READ, &styles), ERROR_SUCCESS);

        base::Event saved(base::Event::ResetMode::Auto);
        // Armed before the saver starts, so its first write cannot be missed. A notification fires
        // once, hence the new registration after each wait.
        ASSERT_EQ(RegNotifyChangeKeyValue(styles, FALSE, REG_NOTIFY_CHANGE_LAST_SET, &saved, TRUE), ERROR_SUCCESS);
        base::Process saver = base::Process::Start(PERSIST_SAVE_LOOP, {});
        // A failing ASSERT returns from the test at once; this guard then ends the saver, and it
        // is destroyed before the process object it refers to.
        KilledAtExit killer(saver);
        // Killed after a few saves, somewhere inside a later one.
        for (int save = 0; save <= round; ++save) {
            ASSERT_TRUE(saved.Wait(30000)) << "the saving process wrote nothing";
            ASSERT_EQ(RegNotifyChangeKeyValue(styles, FALSE, REG_NOTIFY_CHANGE_LAST_SET, &saved, TRUE), ERROR_SUCCESS);
        }
        ::kill(saver.Id(), SIGKILL);
        // Shows that the signal ended the saver, and not an exit of its own before the kill.
        EXPECT_EQ(saver.Wait(30000), 128 + SIGKILL);

        auto loaded = TestPersistObject::Create("unread");
        EXPECT_EQ(LoadPersistStreamFromRegistry(loaded.Get(), parent, "Styles", "Formal"), S_OK);
        EXPECT_TRUE(loaded->text == "old" || IsWholeImage(loaded->text)) << loaded->text.size();
        EXPECT_NE(loaded->text, "unread");
        RegCloseKey(styles);
        RegCloseKey(parent);
    }
}

} // namespace
} // namespace client
