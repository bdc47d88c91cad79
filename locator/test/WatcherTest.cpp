#include "locator/test/LocatorTestSupport.h"

#include "platform/base/Process.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace locator::test {
namespace {

using Texts = std::vector<std::u16string>;

const std::string kEnginesPath = std::string("HKLM\\") + kTranslationEnginesKey;

// Another process writes the registry: regtool with these arguments, run to its end.
void RunRegtool(const std::vector<std::string>& arguments)
{
    base::Process regtool = base::Process::Start(REGTOOL_PATH, arguments);
    EXPECT_EQ(regtool.Wait(), 0);
}

Texts EnginesOf(TranslationEngineLocator* locator)
{
    com::Variant answer;
    EXPECT_EQ(locator->get_AllTranslationEngines(0, answer.Get()), S_OK);
    return FullNames(*answer.Get());
}

// A change made before a watcher thread has asked for its first notice goes unseen, so the
// change is made again until every locator has noticed one. True when all did.
// The notices are cleared before each change: one left over from an earlier change (one the
// locator noticed twice, say) would otherwise pass for this change's before its watcher has
// seen it, and the next query would answer the list it already holds.
bool ChangeUntilNoticed(const std::function<void()>& change, const std::vector<TranslationEngineLocator*>& locators)
{
    std::vector<bool> noticed(locators.size(), false);
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (TranslationEngineLocator* locator : locators)
            locator->ChangeNoticed().Reset();
        change();
        bool all = true;
        for (std::size_t i = 0; i < locators.size(); ++i) {
            noticed[i] = noticed[i] || locators[i]->ChangeNoticed().Wait(1000);
            all = all && noticed[i];
        }
        if (all)
            return true;
    }
    return false;
}

using WatcherTest = LocatorTest;

TEST_F(WatcherTest, AChangeByAnotherProcessIsSeenByEveryLocatorsNextQuery)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    const auto first = MakeLocator();
    const auto second = MakeLocator();
    ASSERT_TRUE(first->IsWatching());
    ASSERT_TRUE(second->IsWatching());
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine A 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine A 1.0"}));

    ASSERT_TRUE(ChangeUntilNoticed(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine B 1.0", "TranslationEngine", "REG_SZ", "B.Engine"}); },
        {first.Get(), second.Get()}));
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));

    ASSERT_TRUE(ChangeUntilNoticed([] { RunRegtool({"delete", kEnginesPath + "\\Engine A 1.0"}); },
                                   {first.Get(), second.Get()}));
    EXPECT_EQ(EnginesOf(first.Get()), (Texts{u"Engine B 1.0"}));
    EXPECT_EQ(EnginesOf(second.Get()), (Texts{u"Engine B 1.0"}));
}

TEST_F(WatcherTest, WithoutAChangeNoQueryReadsTheRegistryAgain)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    const auto locator = MakeLocator();
    EXPECT_EQ(locator->ReloadCount(), 0u) << "the list is read at the first query, not before";
    for (int i = 0; i < 5; ++i)
        EnginesOf(locator.Get());
    EXPECT_EQ(locator->ReloadCount(), 1u);

    ASSERT_TRUE(ChangeUntilNoticed(
        [] { RunRegtool({"set", kEnginesPath + "\\Engine A 1.0", "SourceLanguage", "REG_SZ", "Japanese"}); },
        {locator.Get()}));
    for (int i = 0; i < 5; ++i)
        EnginesOf(locator.Get());
    EXPECT_EQ(locator->ReloadCount(), 2u);
}

TEST_F(WatcherTest, ALocatorMadeWithoutTheKeyWorksWithoutAWatcher)
{
    DeleteEnginesKey();
    const auto locator = MakeLocator();
    EXPECT_FALSE(locator->IsWatching());
    EXPECT_EQ(EnginesOf(locator.Get()), Texts{});
}

TEST_F(WatcherTest, TheKeyDeletedWhileQueriesReloadGivesWholeLists)
{
    const auto locator = MakeLocator();
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int round = 0; round < 40; ++round) {
            DeleteEnginesKey();
            WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
            WriteEngine(u"Engine B 1.0", u"English", u"Japanese");
        }
        done = true;
    });
    while (!done) {
        locator->NoteEnginesChanged();
        const Texts engines = EnginesOf(locator.Get());
        EXPECT_TRUE(engines.size() <= 2) << engines.size();
    }
    changer.join();
    locator->NoteEnginesChanged();
    EXPECT_EQ(EnginesOf(locator.Get()), (Texts{u"Engine A 1.0", u"Engine B 1.0"}));
}

} // namespace
} // namespace locator::test
