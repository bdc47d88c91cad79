#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"

#include "platform/com/Bstr.h"

#include <algorithm>
#include <mutex>

namespace enja {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<DictionaryChangeListener*> listeners;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::vector<com::ComPtr<IDictionaryChangeWatcher>> CollectWatchers(std::u16string_view dictionaryName)
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> watchers;
    for (DictionaryChangeListener* listener : registry.listeners) {
        std::vector<com::ComPtr<IDictionaryChangeWatcher>> own = listener->WatchersFor(dictionaryName);
        std::move(own.begin(), own.end(), std::back_inserter(watchers));
    }
    return watchers;
}

} // namespace

void RegisterDictionaryChangeListener(DictionaryChangeListener* listener)
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    registry.listeners.push_back(listener);
}

void UnregisterDictionaryChangeListener(DictionaryChangeListener* listener)
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    std::erase(registry.listeners, listener);
}

void BroadcastDictionaryChange(std::u16string_view dictionaryName, IDispatch* oldEntry, IDispatch* newEntry)
{
    const std::vector<com::ComPtr<IDictionaryChangeWatcher>> watchers = CollectWatchers(dictionaryName);
    if (watchers.empty())
        return;
    const com::Bstr name(dictionaryName);
    for (const com::ComPtr<IDictionaryChangeWatcher>& watcher : watchers)
        watcher->DictionaryChangeEvent(name.Get(), oldEntry, newEntry);
}

} // namespace enja
