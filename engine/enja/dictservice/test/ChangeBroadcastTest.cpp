/*
 * Drives BroadcastDictionaryChange with listeners and watchers that live in the test itself. A
 * broadcast asks the registered listeners for their watchers of the named dictionary and calls
 * those watchers, which record what they were given. A watcher can also run a callback in the
 * middle of its call, which lets a test change the listeners while a broadcast is under way.
 * Registration ends with the last reference to a listener, so the tests keep listeners in local
 * variables and leave none behind for the next test.
 */
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enja {
namespace {

class Watcher final : public com::ComObject<Watcher, IDictionaryChangeWatcher> {
public:
    explicit Watcher(std::function<void()> during = {}, HRESULT answer = S_OK)
        : during_(std::move(during)), answer_(answer)
    {
    }
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        names.push_back(com::Bstr(name).String());
        // The entries are kept as plain pointers with no reference added, so they can be compared
        // after the call but not used.
        entries.push_back({oldEntry, newEntry});
        // An empty std::function throws when called, so a watcher made without a callback skips
        // this step.
        if (during_)
            during_();
        return answer_;
    }
    std::vector<std::u16string> names;
    std::vector<std::pair<IDispatch*, IDispatch*>> entries;

private:
    std::function<void()> during_;
    HRESULT answer_;
};

// A listener whose preferences list the given names, with its watchers; registered while
// the test holds it.
class Listener final : public DictionaryChangeListener {
public:
    static std::shared_ptr<Listener> Registered(std::vector<std::u16string> names)
    {
        // The listener is registered before it has watchers; a broadcast between this call and the
        // test's assignment finds an empty list.
        auto listener = std::make_shared<Listener>(std::move(names));
        RegisterDictionaryChangeListener(listener);
        return listener;
    }

public:
    explicit Listener(std::vector<std::u16string> names) : names_(std::move(names)) {}
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> WatchersFor(std::u16string_view name) override
    {
        // Returning at the first match means that a name listed twice still yields the watchers
        // once.
        for (const std::u16string& listed : names_)
            if (listed == name)
                return watchers;
        return {};
    }
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> watchers;

private:
    std::vector<std::u16string> names_;
};

TEST(ChangeBroadcast, ReachesTheWatchersOfEveryListenerThatListsTheDictionary)
{
    const auto both = Listener::Registered({u"a.WQUEJ", u"b.WQUEJ"});
    const auto onlyB = Listener::Registered({u"b.WQUEJ"});
    // This watcher answers E_FAIL, yet the counts below include the calls after it: one failing
    // client must not stop the broadcast.
    com::ComPtr<Watcher> first = Watcher::Create(std::function<void()>{}, E_FAIL);
    com::ComPtr<Watcher> second = Watcher::Create();
    both->watchers = {first, second};
    onlyB->watchers = {second};

    BroadcastDictionaryChange(u"a.WQUEJ", nullptr, nullptr);
    EXPECT_EQ(first->names, std::vector<std::u16string>{u"a.WQUEJ"});
    EXPECT_EQ(second->names, std::vector<std::u16string>{u"a.WQUEJ"});
    BroadcastDictionaryChange(u"b.WQUEJ", nullptr, nullptr);
    EXPECT_EQ(first->names.size(), 2u);
    // The second watcher is on both lists and is called once for each: 1 call for a.WQUEJ plus 2
    // for b.WQUEJ makes 3.
    EXPECT_EQ(second->names.size(), 3u);
    BroadcastDictionaryChange(u"c.WQUEJ", nullptr, nullptr);
    EXPECT_EQ(first->names.size(), 2u);
    EXPECT_EQ(second->names.size(), 3u);
}

TEST(ChangeBroadcast, CallsWatchersWithNoLockHeld)
{
    const auto listing = Listener::Registered({u"a.WQUEJ"});
    std::shared_ptr<Listener> madeInside;
    com::ComPtr<Watcher> watcher = Watcher::Create([&] {
        // A client that creates and releases managers from its callback.
        madeInside = Listener::Registered({u"a.WQUEJ"});
        // No listener lists this name, so the nested broadcast ends at once; with a.WQUEJ it would
        // call this watcher again and recurse.
        BroadcastDictionaryChange(u"other.WQUEJ", nullptr, nullptr);
        madeInside.reset();
    });
    listing->watchers = {watcher};
    BroadcastDictionaryChange(u"a.WQUEJ", nullptr, nullptr);
    EXPECT_EQ(watcher->names, std::vector<std::u16string>{u"a.WQUEJ"});
}

TEST(ChangeBroadcast, KeepsAListenerReleasedDuringTheBroadcastUntilItsWatchersWereCalled)
{
    auto first = Listener::Registered({u"a.WQUEJ"});
    const auto second = Listener::Registered({u"a.WQUEJ"});
    std::weak_ptr<Listener> watchedFirst = first;
    com::ComPtr<Watcher> late = Watcher::Create();
    // This drops the test's last strong reference to the first listener while that listener's own
    // watchers are being called.
    com::ComPtr<Watcher> releasing = Watcher::Create([&] { first.reset(); });
    first->watchers = {releasing, late};
    second->watchers = {late};
    BroadcastDictionaryChange(u"a.WQUEJ", nullptr, nullptr);
    // One call comes through the released listener's list and one through the second listener's.
    EXPECT_EQ(late->names.size(), 2u);
    // The broadcast may keep a listener alive while it runs, but must hold no reference once it
    // has returned.
    EXPECT_TRUE(watchedFirst.expired());
    BroadcastDictionaryChange(u"a.WQUEJ", nullptr, nullptr);
    EXPECT_EQ(late->names.size(), 3u);
    EXPECT_EQ(releasing->names.size(), 1u);
}

TEST(ChangeBroadcast, ReachesNoListenerAfterItUnregistered)
{
    com::ComPtr<Watcher> watcher = Watcher::Create();
    {
        const auto listing = Listener::Registered({u"a.WQUEJ"});
        listing->watchers = {watcher};
    }
    BroadcastDictionaryChange(u"a.WQUEJ", nullptr, nullptr);
    EXPECT_TRUE(watcher->names.empty());
}

} // namespace
} // namespace enja
