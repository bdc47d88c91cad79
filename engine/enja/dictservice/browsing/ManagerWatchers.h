// The change watchers a client added to one browsing manager, and the manager's answer to
// a change broadcast: its watchers when its preferences list the changed dictionary. The
// list lives apart from the manager, so a broadcast can keep it while the manager goes.
#pragma once

#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"

#include <mutex>

namespace enja {

class ManagerWatchers final : public DictionaryChangeListener {
public:
    explicit ManagerWatchers(IDispatch* preferences);

    // Appends the watcher unless the same pointer is listed.
    void Add(IDispatch* watcher);
    // Removes the first entry equal to the pointer.
    void Remove(IDispatch* watcher);

    // Reads the preferences' dictionary list (exact comparison) and answers the listed
    // watchers that answer IDictionaryChangeWatcher, in the order added. A failure to read
    // the list answers none.
    std::vector<com::ComPtr<IDictionaryChangeWatcher>> WatchersFor(std::u16string_view dictionaryName) override;

private:
    bool ListsDictionary(std::u16string_view dictionaryName) const;

    com::ComPtr<IDispatch> preferences_;
    std::mutex lock_;
    std::vector<com::ComPtr<IDispatch>> watchers_;
};

} // namespace enja
