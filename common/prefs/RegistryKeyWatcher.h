// Watches one registry key on a thread of its own and calls a notifier, on that thread,
// each time the registry reports a change under the key (made by any process). The first
// request for notices is made before the constructor returns, so a change made right after
// it is seen. The key is followed by its path: deleting it is a change, and so is making it
// again, after which its changes are noticed as before; while it is missing, the nearest key
// above it that exists is watched for it to come back. The request is renewed every
// 2500 ms even when nothing changed. Ending a watch (destruction or assignment) waits for
// the thread, so it must never be done from the notifier.
#pragma once

#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

#include <memory>
#include <string>

namespace client {

class RegistryKeyWatcher {
public:
    class Notifier {
    public:
        virtual ~Notifier() = default;
        // Called on the watcher's thread; must not touch what the GUI thread owns.
        virtual void NoteKeyChanged() = 0;
    };

    // What a watcher does with a key that is missing when it is made.
    enum class IfMissing {
        Fail,  // throws E_FAIL
        Await, // watches for the key to be made; its making is the first change
    };

    // How long the thread waits before it asks for a change notice again.
    static constexpr DWORD kRenewIntervalMs = 2500;

    // Watches nothing.
    RegistryKeyWatcher();
    // Watches `subKey` of `parent` (`parent` itself when null), opened with KEY_READ. Throws
    // E_FAIL when `parent` cannot be opened, when the key is missing and `ifMissing` says
    // Fail, or when the thread cannot start; nothing is left running then.
    RegistryKeyWatcher(Notifier* notifier, HKEY parent, const char* subKey, bool watchSubtree, DWORD filter,
                       IfMissing ifMissing = IfMissing::Fail);
    ~RegistryKeyWatcher();

    // Ends this watch, then starts a copy of the other's (same notifier, key, subtree flag
    // and filter; a new thread), which awaits the key if it is missing by then. The other
    // watch goes on untouched.
    RegistryKeyWatcher& operator=(const RegistryKeyWatcher& other);
    RegistryKeyWatcher(const RegistryKeyWatcher&) = delete;

    bool IsWatching() const { return watch_ != nullptr; }

    struct Watch;

private:
    void EndWatch();
    static std::unique_ptr<Watch> StartWatch(Notifier* notifier, HKEY parent, std::u16string path, bool watchSubtree,
                                             DWORD filter, IfMissing ifMissing);
    std::unique_ptr<Watch> CloneWatch() const;

    std::unique_ptr<Watch> watch_;
};

} // namespace client
