// The engine's announcement of user-dictionary changes: every live browsing manager
// registers a listener, and a change made through any of them (an entry update, a
// learning count changed or reset) reaches the watchers of every listener whose
// preferences list the changed dictionary. The registry holds its listeners weakly: a
// broadcast keeps each live one alive while it runs (one whose owner is already going is
// skipped), asks it for its watchers and calls them with no lock held, so a slow watcher
// stalls nobody else and a watcher may create and release managers from its callback.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <memory>
#include <string_view>
#include <vector>

namespace enja {

class DictionaryChangeListener {
public:
    virtual ~DictionaryChangeListener() = default;
    // The watchers to tell of a change of the named dictionary; none when the listener's
    // preferences do not list it. Called with no registry lock held.
    virtual std::vector<com::ComPtr<IDictionaryChangeWatcher>> WatchersFor(std::u16string_view dictionaryName) = 0;
};

// Adds a listener for as long as it lives.
void RegisterDictionaryChangeListener(const std::shared_ptr<DictionaryChangeListener>& listener);

// Tells the watchers of every listener that lists the dictionary, in registration order.
// A watcher's failure is ignored.
void BroadcastDictionaryChange(std::u16string_view dictionaryName, IDispatch* oldEntry, IDispatch* newEntry);

} // namespace enja
