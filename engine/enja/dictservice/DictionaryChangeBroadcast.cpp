/*
 * Keeps one mutex-guarded list of weak listener pointers, shared by registration and broadcast.
 * Both purge expired pointers under the lock, so the list does not fill up with listeners that
 * have gone. A broadcast works on a snapshot of strong pointers, and a listener registered while
 * it runs is first reached by the next one.
 */
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"

#include "platform/com/Bstr.h"

#include <mutex>

namespace enja {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::weak_ptr<DictionaryChangeListener>> listeners;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// The live listeners, kept alive by the copies; the gone ones are dropped.
std::vector<std::shared_ptr<DictionaryChangeListener>> LiveListeners()
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    std::erase_if(registry.listeners, [](const auto& listener) { return listener.expired(); });
    std::vector<std::shared_ptr<DictionaryChangeListener>> live;
    // The mutex guards the list, not the listeners' lifetimes: one can expire between the purge
    // and this lock(), so the result still has to be tested.
    for (const auto& listener : registry.listeners)
        if (auto kept = listener.lock())
            live.push_back(std::move(kept));
    return live;
}

} // namespace

void RegisterDictionaryChangeListener(const std::shared_ptr<DictionaryChangeListener>& listener)
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    std::erase_if(registry.listeners, [](const auto& listener) { return listener.expired(); });
    registry.listeners.push_back(listener);
}

void BroadcastDictionaryChange(std::u16string_view dictionaryName, IDispatch* oldEntry, IDispatch* newEntry)
{
    const com::Bstr name(dictionaryName);
    for (const std::shared_ptr<DictionaryChangeListener>& listener : LiveListeners())
        for (const com::ComPtr<IDictionaryChangeWatcher>& watcher : listener->WatchersFor(dictionaryName))
            watcher->DictionaryChangeEvent(name.Get(), oldEntry, newEntry);
}

} // namespace enja
