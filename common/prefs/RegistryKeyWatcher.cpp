#include "common/prefs/RegistryKeyWatcher.h"

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/base/Thread.h"

namespace client {

struct RegistryKeyWatcher::Watch {
    Notifier* notifier = nullptr;
    HKEY key = nullptr;
    bool watchSubtree = false;
    DWORD filter = 0;
    base::Event changed{base::Event::ResetMode::Auto};
    base::Event stop{base::Event::ResetMode::Auto};
    std::unique_ptr<base::Thread> thread;

    ~Watch()
    {
        if (thread) {
            stop.Set();
            thread->Join();
            thread.reset();
        }
        if (key != nullptr)
            RegCloseKey(key);
    }

    void Arm() { RegNotifyChangeKeyValue(key, watchSubtree ? TRUE : FALSE, filter, &changed, TRUE); }

    // The watch is renewed before the notifier runs, so that a change made while it runs (or
    // just after it) is noticed too. `changed` resets itself when a wait takes it, and is never
    // reset by hand: a notice that lands just after a renewal's time-out stays set for the
    // next wait instead of being wiped out by it.
    DWORD Run()
    {
        for (;;) {
            const DWORD woken = base::Event::WaitForAny({&changed, &stop}, kRenewIntervalMs);
            if (woken != WAIT_OBJECT_0 && woken != WAIT_TIMEOUT)
                return 0;
            Arm();
            if (woken == WAIT_OBJECT_0)
                notifier->NoteKeyChanged();
        }
    }
};

RegistryKeyWatcher::RegistryKeyWatcher() = default;

RegistryKeyWatcher::RegistryKeyWatcher(Notifier* notifier, HKEY parent, const char* subKey, bool watchSubtree,
                                       DWORD filter)
    : watch_(StartWatch(notifier, parent, subKey, watchSubtree, filter))
{
}

RegistryKeyWatcher::~RegistryKeyWatcher()
{
    EndWatch();
}

RegistryKeyWatcher& RegistryKeyWatcher::operator=(const RegistryKeyWatcher& other)
{
    if (this == &other)
        return *this;
    EndWatch();
    if (other.watch_)
        watch_ = other.CloneWatch();
    return *this;
}

void RegistryKeyWatcher::EndWatch()
{
    watch_.reset();
}

std::unique_ptr<RegistryKeyWatcher::Watch> RegistryKeyWatcher::StartWatch(Notifier* notifier, HKEY parent,
                                                                          const char* subKey, bool watchSubtree,
                                                                          DWORD filter)
{
    auto watch = std::make_unique<Watch>();
    watch->notifier = notifier;
    watch->watchSubtree = watchSubtree;
    watch->filter = filter;
    if (RegOpenKeyExA(parent, subKey, 0, KEY_READ, &watch->key) != ERROR_SUCCESS) {
        watch->key = nullptr;
        throw E_FAIL;
    }
    // The first request is made here, on the caller's thread, so that every change after
    // the constructor returns is noticed.
    watch->Arm();
    try {
        Watch* running = watch.get();
        watch->thread = std::make_unique<base::Thread>([running] { return running->Run(); });
    } catch (...) {
        throw E_FAIL;
    }
    watch->thread->Resume();
    return watch;
}

std::unique_ptr<RegistryKeyWatcher::Watch> RegistryKeyWatcher::CloneWatch() const
{
    return StartWatch(watch_->notifier, watch_->key, nullptr, watch_->watchSubtree, watch_->filter);
}

} // namespace client
