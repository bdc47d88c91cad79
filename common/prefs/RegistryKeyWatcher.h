// Watches one registry key on a thread of its own and calls a notifier, on that thread,
// each time the registry reports a change under the key (made by any process). The
// request is renewed every 2500 ms even when nothing changed. Ending a watch (destruction or
// assignment) waits for the thread, so it must never be done from the notifier.
#pragma once

#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

#include <memory>

namespace client {

class RegistryKeyWatcher {
public:
    class Notifier {
    public:
        virtual ~Notifier() = default;
        // Called on the watcher's thread; must not touch what the GUI thread owns.
        virtual void NoteKeyChanged() = 0;
    };

    // How long the thread waits before it asks for a change notice again.
    static constexpr DWORD kRenewIntervalMs = 2500;

    // Watches nothing.
    RegistryKeyWatcher();
    // Watches `subKey` of `parent` (opened with KEY_READ). Throws E_FAIL when the key cannot
    // be opened or the thread cannot start; nothing is left running then.
    RegistryKeyWatcher(Notifier* notifier, HKEY parent, const char* subKey, bool watchSubtree, DWORD filter);
    ~RegistryKeyWatcher();

    // Ends this watch, then starts a copy of the other's (same notifier, key, subtree flag
    // and filter; a new thread). The other watch goes on untouched.
    RegistryKeyWatcher& operator=(const RegistryKeyWatcher& other);
    RegistryKeyWatcher(const RegistryKeyWatcher&) = delete;

    bool IsWatching() const { return watch_ != nullptr; }

    struct Watch;

private:
    void EndWatch();
    static std::unique_ptr<Watch> StartWatch(Notifier* notifier, HKEY parent, const char* subKey, bool watchSubtree,
                                             DWORD filter);
    std::unique_ptr<Watch> CloneWatch() const;

    std::unique_ptr<Watch> watch_;
};

} // namespace client
