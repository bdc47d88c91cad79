/*
 * Exercises RegNotifyChangeKeyValue with handles and events in this process and with a peer
 * process that makes or watches changes. The fixture creates the two watched keys; a test then
 * places a request on a handle of its own, causes a change and looks at the event. One request
 * gives one notice, so arming comes before the change, and a further notice needs a further
 * request. Where silence is expected, a control watch on the whole hive is armed as well: once it
 * fires, the change has been examined and an unset event is a real result.
 */
#include "TestRegistry.h"

#include "platform/base/Event.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A generous bound on a notice that is expected: only a failure guard.
constexpr DWORD kExpected = 20000;

class Watches : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both keys have to exist before a test arms a watch, because Arm opens the key and does
        // not create it.
        ASSERT_EQ(engines_.Create(HKEY_LOCAL_MACHINE, u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines"),
                  ERROR_SUCCESS);
        ASSERT_EQ(prefs_.Create(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts"),
                  ERROR_SUCCESS);
    }

    // Watches `path` below `root` on a handle of its own.
    struct Watch {
        // Members are destroyed in reverse order, so the event goes before the key whose request
        // may still name it. AnEventDestroyedWhileArmedIsLeftAlone covers that case.
        registry::RegKey key;
        base::Event event{base::Event::ResetMode::Auto};
    };

    // Opens the key anew and places one asynchronous request that names the watch's event by
    // address, so a Watch must not move while it is armed. It returns void because the ASSERT
    // macros need that.
    static void Arm(Watch& watch, HKEY root, const std::u16string& path, bool subtree, DWORD filter)
    {
        ASSERT_EQ(watch.key.Open(root, path, KEY_READ), ERROR_SUCCESS);
        ASSERT_EQ(RegNotifyChangeKeyValue(watch.key.Get(), subtree ? TRUE : FALSE, filter, &watch.event, TRUE),
                  ERROR_SUCCESS);
    }

    // Declared before the keys, so it is set up before they are opened and torn down after they
    // are closed.
    TestRegistry registry_;
    registry::RegKey engines_;
    registry::RegKey prefs_;
};

constexpr DWORD kBoth = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
const std::u16string kEngines = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";
const std::u16string kFonts = u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts";

TEST_F(Watches, AChangeInThisProcessSignalsOnce)
{
    Watch watch;
    Arm(watch, HKEY_CURRENT_USER, kFonts, false, REG_NOTIFY_CHANGE_LAST_SET);
    ASSERT_EQ(prefs_.SetString(u"Japanese", u"MS Mincho"), ERROR_SUCCESS);
    // The event resets itself when a wait succeeds, so this wait also clears it for the IsSet
    // check at the end.
    EXPECT_TRUE(watch.event.Wait(kExpected));
    // Without a new request, later changes signal nothing.
    Watch control;
    // An empty path opens the hive root, and with the subtree flag the control sees the change to
    // the Fonts key below.
    Arm(control, HKEY_CURRENT_USER, u"", true, kBoth);
    ASSERT_EQ(prefs_.SetString(u"English", u"Arial"), ERROR_SUCCESS);
    ASSERT_TRUE(control.event.Wait(kExpected));
    EXPECT_FALSE(watch.event.IsSet());
}

TEST_F(Watches, AChangeByAnotherProcessSignalsAWatchHere)
{
    Watch watch;
    // The subtree flag matters here: the peer writes to a sub-key, not to the watched key itself.
    Arm(watch, HKEY_LOCAL_MACHINE, kEngines, true, kBoth);
    ASSERT_EQ(RunPeer({"set", "HKLM\\" + std::string("Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\New Engine"),
                       "TranslationEngine", "New.Engine.1"}),
              0);
    EXPECT_TRUE(watch.event.Wait(kExpected));
}

TEST_F(Watches, AChangeHereSignalsAWatchInAnotherProcess)
{
    Peer watcher({"watch", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", "1", "5", "20000"});
    // Waiting for this line keeps the order right. A value set before the peer has armed its watch
    // would give it nothing to report.
    ASSERT_EQ(watcher.ReadLine(), "armed");
    ASSERT_EQ(prefs_.SetString(u"Japanese", u"IPA Mincho"), ERROR_SUCCESS);
    EXPECT_EQ(watcher.ReadLine(), "signalled");
    EXPECT_EQ(watcher.Wait(), 0);
}

TEST_F(Watches, TheOwnerAsksAgainAfterEachNotice)
{
    Watch watch;
    // The handle is opened once and serves all four rounds; just the request is renewed.
    ASSERT_EQ(watch.key.Open(HKEY_LOCAL_MACHINE, kEngines, KEY_READ), ERROR_SUCCESS);
    base::Event stop(base::Event::ResetMode::Auto);
    for (int round = 0; round < 4; ++round) {
        // The previous round used up its request, so without this call the second round would wait
        // until the time limit.
        ASSERT_EQ(RegNotifyChangeKeyValue(watch.key.Get(), TRUE, kBoth, &watch.event, TRUE), ERROR_SUCCESS);
        const std::string path = "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Engine " + std::to_string(round);
        ASSERT_EQ(RunPeer({"set", path, "SourceLanguage", "English"}), 0);
        // WAIT_OBJECT_0 stands for the first event in the list, the watch. The stop event is not
        // set here, and its index would give WAIT_OBJECT_0 + 1.
        EXPECT_EQ(base::Event::WaitForAny({&watch.event, &stop}, kExpected), WAIT_OBJECT_0);
    }
}

TEST_F(Watches, ChangesOutsideTheKeyTheSubtreeOrTheFilterNeverSignal)
{
    registry::RegKey child;
    // Both keys are made before the watches are armed. Adding "Existing" later would itself be a
    // name change below the watched key.
    ASSERT_EQ(child.Create(HKEY_LOCAL_MACHINE, kEngines + u"\\Existing"), ERROR_SUCCESS);
    ASSERT_EQ(child.Create(HKEY_LOCAL_MACHINE, u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEnginesOld"),
              ERROR_SUCCESS);

    Watch keyOnly;      // the key alone, both filters
    Watch namesOnly;    // subtree, sub-keys only
    Watch valuesOnly;   // subtree, values only
    Arm(keyOnly, HKEY_LOCAL_MACHINE, kEngines, false, kBoth);
    Arm(namesOnly, HKEY_LOCAL_MACHINE, kEngines, true, REG_NOTIFY_CHANGE_NAME);
    Arm(valuesOnly, HKEY_LOCAL_MACHINE, kEngines, true, REG_NOTIFY_CHANGE_LAST_SET);

    // Each change below is made by another process; a watch on the whole hive, armed before,
    // shows that the change has been looked at.
    auto changeElsewhere = [&](const std::vector<std::string>& peerCommand) {
        // A new control is made for each change, as its request is spent by the first notice.
        Watch control;
        Arm(control, HKEY_LOCAL_MACHINE, u"", true, kBoth);
        ASSERT_EQ(RunPeer(peerCommand), 0);
        ASSERT_TRUE(control.event.Wait(kExpected));
    };
    // Elsewhere in the hive, beside the key (a name that begins like it), and in the user hive.
    changeElsewhere({"set", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\Component", "v", "x"});
    changeElsewhere({"set", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEnginesOld", "v", "x"});
    // This goes to the peer directly, since the control in changeElsewhere watches
    // HKEY_LOCAL_MACHINE and would not fire for a change in the user hive.
    RunPeer({"set", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines", "v", "x"});
    EXPECT_FALSE(keyOnly.event.IsSet());
    EXPECT_FALSE(namesOnly.event.IsSet());
    EXPECT_FALSE(valuesOnly.event.IsSet());

    // A value set below the key: only the subtree watch for values.
    changeElsewhere({"set", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Existing", "v", "x"});
    EXPECT_FALSE(keyOnly.event.IsSet());
    // "Existing" was there before, so setting a value in it changes no names.
    EXPECT_FALSE(namesOnly.event.IsSet());
    // A zero wait is enough, because the control has already shown that the change was examined.
    // It also uses up this watch's notice.
    EXPECT_TRUE(valuesOnly.event.Wait(0));

    // A sub-key added two levels down: the subtree watch for names, not the key-only watch.
    changeElsewhere({"create", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Existing\\Deeper"});
    EXPECT_FALSE(keyOnly.event.IsSet());
    EXPECT_TRUE(namesOnly.event.Wait(0));

    // A sub-key added right below: the key-only watch too.
    changeElsewhere({"create", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Another"});
    // This is still the request armed at the start: none of the earlier changes matched it, so it
    // was never spent.
    EXPECT_TRUE(keyOnly.event.Wait(0));
}

TEST_F(Watches, AValueWatchIsNotSignalledBySubKeysNorANameWatchByValues)
{
    Watch values;
    Watch names;
    Arm(values, HKEY_CURRENT_USER, kFonts, false, REG_NOTIFY_CHANGE_LAST_SET);
    Arm(names, HKEY_CURRENT_USER, kFonts, false, REG_NOTIFY_CHANGE_NAME);
    Watch control;
    Arm(control, HKEY_CURRENT_USER, u"", true, kBoth);
    // Adding a sub-key changes the names below Fonts but none of its values, so the two watches on
    // the same key must part ways here.
    ASSERT_EQ(RunPeer({"create", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts\\Sub"}), 0);
    ASSERT_TRUE(control.event.Wait(kExpected));
    EXPECT_TRUE(names.event.Wait(0));
    EXPECT_FALSE(values.event.IsSet());

    // The names watch and the control have spent their requests and are armed again. The values
    // watch is not, because its first request is still pending.
    Arm(names, HKEY_CURRENT_USER, kFonts, false, REG_NOTIFY_CHANGE_NAME);
    Arm(control, HKEY_CURRENT_USER, u"", true, kBoth);
    ASSERT_EQ(RunPeer({"set", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", "English", "x"}), 0);
    ASSERT_TRUE(control.event.Wait(kExpected));
    EXPECT_TRUE(values.event.Wait(0));
    EXPECT_FALSE(names.event.IsSet());
}

TEST_F(Watches, DeletingTheWatchedKeySignalsAndItsHandleReportsIt)
{
    registry::RegKey engine;
    ASSERT_EQ(engine.Create(HKEY_LOCAL_MACHINE, kEngines + u"\\Doomed Engine"), ERROR_SUCCESS);
    Watch watch;
    // The filter asks for value changes alone, yet the deletion of the key itself must signal.
    Arm(watch, HKEY_LOCAL_MACHINE, kEngines + u"\\Doomed Engine", false, REG_NOTIFY_CHANGE_LAST_SET);
    ASSERT_EQ(RunPeer({"delete-tree", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Doomed Engine"}), 0);
    EXPECT_TRUE(watch.event.Wait(kExpected));
    std::u16string text;
    // The open handle outlives the key. The error must tell of the deleted key, not of a value
    // that was not found.
    EXPECT_EQ(watch.key.QueryString(u"TranslationEngine", text), ERROR_KEY_DELETED);
    EXPECT_EQ(RegNotifyChangeKeyValue(watch.key.Get(), FALSE, kBoth, &watch.event, TRUE), ERROR_KEY_DELETED);
}

TEST_F(Watches, DeletingATreeAboveTheKeySignals)
{
    registry::RegKey deep;
    ASSERT_EQ(deep.Create(HKEY_CURRENT_USER, kFonts + u"\\A\\B"), ERROR_SUCCESS);
    Watch watch;
    // The watch sits on B while the peer deletes A, so B goes as part of a larger tree and not by
    // its own name.
    Arm(watch, HKEY_CURRENT_USER, kFonts + u"\\A\\B", false, REG_NOTIFY_CHANGE_LAST_SET);
    ASSERT_EQ(RunPeer({"delete-tree", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts\\A"}), 0);
    EXPECT_TRUE(watch.event.Wait(kExpected));
}

TEST_F(Watches, ClosingTheHandleDropsTheRequest)
{
    Watch watch;
    Arm(watch, HKEY_CURRENT_USER, kFonts, true, kBoth);
    // The event stays alive after the key is closed, so a request that had survived would show up
    // in it.
    watch.key.Close();
    Watch control;
    Arm(control, HKEY_CURRENT_USER, u"", true, kBoth);
    ASSERT_EQ(prefs_.SetString(u"Japanese", u"x"), ERROR_SUCCESS);
    ASSERT_TRUE(control.event.Wait(kExpected));
    EXPECT_FALSE(watch.event.IsSet());
}

TEST_F(Watches, AnEventDestroyedWhileArmedIsLeftAlone)
{
    // The event lives on the heap so that its memory is freed, not reused by the next watch.
    auto doomed = std::make_unique<base::Event>(base::Event::ResetMode::Auto);
    registry::RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kFonts, KEY_READ), ERROR_SUCCESS);
    ASSERT_EQ(RegNotifyChangeKeyValue(key.Get(), TRUE, kBoth, doomed.get(), TRUE), ERROR_SUCCESS);
    // The key stays open, so its request is still pending when the event it names is gone.
    doomed.reset();
    // The control watch is pending with the doomed one, so the scan that signals it has looked
    // at the doomed request too.
    Watch control;
    Arm(control, HKEY_CURRENT_USER, u"", true, kBoth);
    ASSERT_EQ(prefs_.SetString(u"Japanese", u"x"), ERROR_SUCCESS);
    // The doomed event cannot be asked anything. The test passes when the scan gets past its
    // request and still signals the control.
    ASSERT_TRUE(control.event.Wait(kExpected));
}

TEST_F(Watches, ASynchronousRequestWaitsForTheChange)
{
    registry::RegKey key;
    // KEY_NOTIFY is the one right asked for, which shows that waiting needs no right to read
    // values.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kFonts, KEY_NOTIFY), ERROR_SUCCESS);
    std::thread writer([] {
        // The pause lets the main thread enter the blocking call before the value is written.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RunPeer({"set", "HKCU\\Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", "v", "x"});
    });
    // With no event and the asynchronous flag FALSE, the call itself blocks and returns after the
    // change.
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, nullptr, FALSE), ERROR_SUCCESS);
    writer.join();
}

TEST_F(Watches, BadRequestsAreRefused)
{
    registry::RegKey key;
    // KEY_QUERY_VALUE does not include KEY_NOTIFY, whereas KEY_READ, used for the later cases,
    // does. Those cases therefore fail on their arguments and not on access.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kFonts, KEY_QUERY_VALUE), ERROR_SUCCESS);
    base::Event event(base::Event::ResetMode::Auto);
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, kBoth, &event, TRUE), ERROR_ACCESS_DENIED);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kFonts, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, 0, &event, TRUE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, 0x100, &event, TRUE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegNotifyChangeKeyValue(key.Get(), FALSE, kBoth, nullptr, TRUE), ERROR_INVALID_PARAMETER);
}

TEST_F(Watches, ManyWatchesOnOneKeyAreAllSignalled)
{
    // Held by pointer, because the armed requests keep the address of each event and a growing
    // vector would otherwise move the watches.
    std::vector<std::unique_ptr<Watch>> watches;
    for (int i = 0; i < 16; ++i) {
        watches.push_back(std::make_unique<Watch>());
        Arm(*watches.back(), HKEY_LOCAL_MACHINE, kEngines, true, kBoth);
    }
    ASSERT_EQ(RunPeer({"create", "HKLM\\Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\Sixteen"}), 0);
    for (auto& watch : watches)
        EXPECT_TRUE(watch->event.Wait(kExpected));
}

} // namespace
