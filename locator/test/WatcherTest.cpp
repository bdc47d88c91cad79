/*
 * Checks that a locator keeps its list of engines in step with the registry without reading it
 * again for each query. Most tests follow one path: make a locator, query it, let another process
 * change the registry through regtool, wait until the locator has noticed, and query again. The
 * wait matters, since notices arrive asynchronously and a query made too early could still give
 * the old list. The last test leaves it out on purpose and runs queries against a thread that
 * keeps deleting and rebuilding the key.
 */
#include "locator/test/LocatorTestSupport.h"

#include "platform/base/Process.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace locator::test {
namespace {

using Texts = std::vector<std::u16string>;

// regtool takes the root as part of the path, while the registry functions take it as a separate
// handle.
const std::string kEnginesPath = std::string("HKLM\\") + kTranslationEnginesKey;

// Another process writes the registry: regtool with these arguments, run to its end.
void RunRegtool(const std::vector<std::string>& arguments)
{
    // Waits for the exit, so the change has been made when this returns; only the locator's notice
    // of it is still to come.
    base::Process regtool = base::Process::Start(REGTOOL_PATH, arguments);
    EXPECT_EQ(regtool.Wait(), 0);
}

Texts EnginesOf(TranslationEngineLocator* locator)
{
    com::Variant answer;
    EXPECT_EQ(locator->get_AllTranslationEngines(0, answer.Get()), S_OK);
    return FullNames(*answer.Get());
}

// A generous bound on a notice that is expected: only a failure guard.
constexpr DWORD kExpected = 20000;

// Makes the change once; true when every locator noticed it. The notices are cleared first,
// so that none left over from an earlier change passes for this one's.
bool ChangeOnce(const std::function<void()>& change, const std::vector<TranslationEngineLocator*>& locators)
{
    for (TranslationEngineLocator* locator : locators)
        locator->ChangeNoticed().Reset();
    change();
    bool all = true;
    // Wait stands before "&& all" so that every locator is waited for, even after an earlier one
    // has timed out.
    for (TranslationEngineLocator* locator : locators)
        all = locator->ChangeNoticed().Wait(kExpected) && all;
    return all;
}

// Any failure to open counts as missing, not just an absent key.
bool KeyExists(HKEY root, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

using WatcherTest = LocatorTest;

// Two locators watch the same key, and each must get its own notice: one that noticed must not use
// up the other's. Adding and deleting an engine are both tried.
TEST_F(WatcherTest, AChangeByAnotherProcessIsSeenByEveryLocatorsNextQuery)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    const auto first = MakeLocator();
    const auto second = MakeLocator();
    ASSERT_TRUE(first->IsWatching());
    ASSERT_TRUE(second->IsWatching());
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine A 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine A 1.0"}));

    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine B 1.0", "TranslationEngine", "REG_SZ", "B.Engine"}); },
        {first.Get(), second.Get()}));
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));

    ASSERT_TRUE(ChangeOnce([] { RunRegtool({"delete", kEnginesPath + "\\Engine A 1.0"}); },
                                   {first.Get(), second.Get()}));
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine B 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine B 1.0"}));
}

// Five queries cost one read, and five more after a change cost one again, so the count goes 0, 1,
// 2. The change rewrites one value of an engine key that already exists.
TEST_F(WatcherTest, WithoutAChangeNoQueryReadsTheRegistryAgain)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    const auto locator = MakeLocator();
    EXPECT_EQ(locator->ReloadCount(), 0u) << "the list is read at the first query, not before";
    for (int i = 0; i < 5; ++i)
        EnginesOf(locator.Get());
    EXPECT_EQ(locator->ReloadCount(), 1u);

    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine A 1.0", "SourceLanguage", "REG_SZ", "Japanese"}); },
        {locator.Get()}));
    for (int i = 0; i < 5; ++i)
        EnginesOf(locator.Get());
    EXPECT_EQ(locator->ReloadCount(), 2u);
}

// A locator must report that it is watching even when there is no key yet, and must notice the key
// being made together with its first engine.
TEST_F(WatcherTest, ALocatorMadeWithoutTheKeySeesTheFirstEngineInstalled)
{
    DeleteEnginesKey();
    const auto locator = MakeLocator();
    ASSERT_TRUE(locator->IsWatching());
    EXPECT_EQ(EnginesOf(locator.Get()), Texts{});

    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine A 1.0", "TranslationEngine", "REG_SZ", "A.Engine"}); },
        {locator.Get()}));
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine A 1.0"}));
}

// The third change is the real proof: noticing Engine B shows only that the key's return was seen,
// while noticing Engine C shows that the new key itself is being watched.
TEST_F(WatcherTest, TheKeyDeletedAndMadeAgainIsWatchedAgain)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    const auto locator = MakeLocator();
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine A 1.0"}));

    ASSERT_TRUE(ChangeOnce([] { RunRegtool({"delete", kEnginesPath}); }, {locator.Get()}));
    EXPECT_EQ(EnginesOf(locator.Get()), Texts{});
    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine B 1.0", "TranslationEngine", "REG_SZ", "B.Engine"}); },
        {locator.Get()}));
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine B 1.0"}));
    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine C 1.0", "TranslationEngine", "REG_SZ", "C.Engine"}); },
        {locator.Get()}));
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine B 1.0", u"Engine C 1.0"}));
}

// The suite's install script makes the key that engines register under, so a locator
// started before any engine is installed watches it from the start.
TEST_F(WatcherTest, TheInstallScriptMakesTheKeyThatTheFirstEngineInstalledGoesUnder)
{
    // Removed first, so that the key found afterwards can only have come from the script.
    DeleteEnginesKey();
    RunRegtool({"apply", INSTALL_SCRIPT, "--var", "InstallFolder=" + registry_.Folder().string()});
    ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kTranslationEnginesKey));

    const auto locator = MakeLocator();
    EXPECT_EQ(EnginesOf(locator.Get()), Texts{});
    ASSERT_TRUE(ChangeOnce(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine A 1.0", "TranslationEngine", "REG_SZ", "A.Engine"}); },
        {locator.Get()}));
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine A 1.0"}));
}

TEST_F(WatcherTest, TheKeyDeletedWhileQueriesReloadGivesWholeLists)
{
    const auto locator = MakeLocator();
    std::atomic<bool> done{false};
    std::thread changer([&] {
        // Within a round the registry passes through no key, Engine A alone, and both engines, so
        // a query may rightly find 0, 1 or 2 names.
        for (int round = 0; round < 40; ++round) {
            DeleteEnginesKey();
            WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
            WriteEngine(u"Engine B 1.0", u"English", u"Japanese");
        }
        done = true;
    });
    while (!done) {
        // Marks the list as out of date by hand, so that every query reads the registry while the
        // other thread changes it, without waiting for a notice.
        locator->NoteEnginesChanged();
        const Texts engines = EnginesOf(locator.Get());
        EXPECT_TRUE(engines.size() <= 2) << engines.size();
    }
    changer.join();
    // The changes have ended, but the last list may have been read in mid-round. One more forced
    // read makes the final result independent of when notices arrive.
    locator->NoteEnginesChanged();
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));
}

} // namespace
} // namespace locator::test
