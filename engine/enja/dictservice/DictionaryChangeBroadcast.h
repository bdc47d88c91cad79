// The engine's announcement of user-dictionary changes: every live browsing manager
// registers as a listener, and a change made through any of them (an entry update, a
// learning count changed or reset) reaches the watchers of every listener whose
// preferences list the changed dictionary. The watchers are collected under the
// registry's lock and called with no lock held, so a slow watcher stalls nobody else and
// a watcher may create and release managers from its callback.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string_view>
#include <vector>

namespace enja {

class DictionaryChangeListener {
public:
    virtual ~DictionaryChangeListener() = default;
    // The watchers to tell of a change of the named dictionary; none when the listener's
    // preferences do not list it. Called under the registry's lock: it may take the
    // listener's own lock but must call out to nobody.
    virtual std::vector<com::ComPtr<IDictionaryChangeWatcher>> WatchersFor(std::u16string_view dictionaryName) = 0;
};

// A listener registers once it can answer and unregisters before any of its state goes;
// unregistering waits for a collection in progress.
void RegisterDictionaryChangeListener(DictionaryChangeListener* listener);
void UnregisterDictionaryChangeListener(DictionaryChangeListener* listener);

// Tells the watchers of every listener that lists the dictionary, each once per listener
// that holds it. A watcher's failure is ignored.
void BroadcastDictionaryChange(std::u16string_view dictionaryName, IDispatch* oldEntry, IDispatch* newEntry);

} // namespace enja
