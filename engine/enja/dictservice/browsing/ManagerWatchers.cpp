/*
 * Keeps a client's change watchers and picks those to tell about a changed dictionary. Add and
 * Remove edit the list under a lock; WatchersFor first checks that the preferences list the
 * dictionary, then works on a copy of the list. The preferences pointer is set at construction and
 * read without the lock.
 */
#include "engine/enja/dictservice/browsing/ManagerWatchers.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Marshal.h"

#include <algorithm>

namespace enja {

// The watchers' interface belongs to the browser's library, not to the engine's: its
// description lets the engine call the watchers of clients in other processes.
ManagerWatchers::ManagerWatchers(IDispatch* preferences) : preferences_(preferences)
{
    com::RegisterInterfaceDescription(IDictionaryChangeWatcher::Description);
}

void ManagerWatchers::Add(IDispatch* watcher)
{
    if (watcher == nullptr)
        return;
    std::lock_guard hold(lock_);
    const auto same = [&](const com::ComPtr<IDispatch>& listed) { return listed.Get() == watcher; };
    if (std::none_of(watchers_.begin(), watchers_.end(), same))
        watchers_.emplace_back(watcher);
}

void ManagerWatchers::Remove(IDispatch* watcher)
{
    // Declared before the lock so that it is destroyed after it: the last reference may go here,
    // and the watcher's own clean-up then runs with the lock already released.
    com::ComPtr<IDispatch> removed;
    std::lock_guard hold(lock_);
    const auto found = std::find_if(watchers_.begin(), watchers_.end(),
                                    [&](const com::ComPtr<IDispatch>& listed) { return listed.Get() == watcher; });
    if (found == watchers_.end())
        return;
    removed = std::move(*found);
    watchers_.erase(found);
}

bool ManagerWatchers::ListsDictionary(std::u16string_view dictionaryName) const
{
    try {
        const std::vector<std::u16string> names = client::ITranslationPreferences2Helper(preferences_.Get()).GetDictionaries();
        return std::find(names.begin(), names.end(), dictionaryName) != names.end();
    } catch (...) {
        return false;
    }
}

std::vector<com::ComPtr<IDictionaryChangeWatcher>> ManagerWatchers::WatchersFor(std::u16string_view dictionaryName)
{
    if (preferences_ == nullptr || !ListsDictionary(dictionaryName))
        return {};
    std::vector<com::ComPtr<IDispatch>> listed;
    {
        // The lock covers just the copy. QueryInterface may reach into another process or come
        // back to Add or Remove, which would block on a held mutex; the copied references keep
        // alive a watcher removed in the meantime.
        std::lock_guard hold(lock_);
        listed = watchers_;
    }
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> watchers;
    for (const com::ComPtr<IDispatch>& object : listed) {
        com::ComPtr<IDictionaryChangeWatcher> watcher;
        if (SUCCEEDED(object->QueryInterface(IID_IDictionaryChangeWatcher, watcher.ReleaseAndGetVoidAddress())))
            watchers.push_back(std::move(watcher));
    }
    return watchers;
}

} // namespace enja
