// The process's one watcher thread behind RegNotifyChangeKeyValue. It sleeps in inotify on the
// folders of the hives that have pending requests and wakes when a writer (in any process)
// touches a hive's notice file after a commit; it then reads the hive's change log past the
// point each request was made, signals the requests that a change matches and forgets them.
// Nothing is read while nothing changes. Internal to the registry.
#pragma once

#include "platform/base/Event.h"
#include "platform/registry/Hive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace registry {

struct WatchRequest {
    std::shared_ptr<Hive> hive;
    std::uint64_t handle = 0; // the key handle's token; 0 for a predefined root
    std::int64_t keyId = 0;
    std::u16string upath;     // the watched key's upcased path
    bool subtree = false;
    DWORD filter = 0;
    base::Event::Link event;   // a destroyed event is never signalled; its request is forgotten
    bool signalOnDrop = false; // a synchronous request's own event
};

// Whether `change` is one that a request on the key at `upath` with these settings asks for.
bool ChangeMatches(const ChangeRecord& change, std::u16string_view upath, bool subtree, DWORD filter);

class ChangeWatcher {
public:
    static ChangeWatcher& Instance();

    // Registers the request as of now: changes committed after this call are seen. Throws
    // RegError: ERROR_KEY_DELETED when the key is gone.
    void Add(WatchRequest request);

    // Forgets the requests made on a handle that is being closed.
    static void DropHandle(std::uint64_t handle);

    struct State;

private:
    ChangeWatcher();
    void Run();
    void Scan();
    void WatchFolderOf(const Hive& hive);

    std::shared_ptr<State> state_;
};

} // namespace registry
