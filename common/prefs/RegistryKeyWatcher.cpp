#include "common/prefs/RegistryKeyWatcher.h"

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/base/Thread.h"
#include "platform/registry/RegKey.h"
#include "platform/text/Conversion.h"

#include <string>

namespace client {

namespace {

// The path of the key one level up; empty for a key right below the parent.
std::u16string ParentPath(const std::u16string& path)
{
    const std::size_t cut = path.rfind(u'\\');
    return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
}

} // namespace

struct RegistryKeyWatcher::Watch {
    // The events come first so that they outlive the handles whose requests signal them.
    base::Event keyChanged{base::Event::ResetMode::Auto};
    base::Event keyAdded{base::Event::ResetMode::Auto}; // below the ancestor
    base::Event stop{base::Event::ResetMode::Auto};
    Notifier* notifier = nullptr;
    registry::RegKey parent; // this watch's own handle on the parent it was given
    std::u16string path;     // the watched key below `parent`; empty for `parent` itself
    bool watchSubtree = false;
    DWORD filter = 0;
    registry::RegKey key;      // the watched key while it exists
    registry::RegKey ancestor; // while it is missing, the nearest key above it that exists
    std::unique_ptr<base::Thread> thread;

    ~Watch()
    {
        if (thread) {
            stop.Set();
            thread->Join();
            thread.reset();
        }
        key.Close();
        ancestor.Close();
    }

    bool KeyExists() const { return static_cast<bool>(key); }

    // Opens the watched key by its path when it is not open; whether it is open now.
    bool OpenKey()
    {
        if (!key)
            key.Open(parent.Get(), path, KEY_READ);
        return KeyExists();
    }

    // Asks for the next notice on the key while it exists. A key that is gone (deleted, or
    // deleted and made again) is opened anew by its path; while there is none, the nearest
    // key above it is asked about new keys below it, and the path is tried once more after
    // that request, so that a key made in between is not missed.
    void Arm()
    {
        for (;;) {
            if (OpenKey()) {
                if (key.NotifyChange(watchSubtree, filter, keyChanged) != ERROR_KEY_DELETED) {
                    ForgetAncestor();
                    return;
                }
                key.Close();
            }
            if (!ArmAncestor() || !OpenKey())
                return;
        }
    }

    // Asks the nearest existing key above the missing one for a notice of a key added
    // anywhere below it. False when none could be asked (the key is the parent itself, or the
    // parent is gone): the renewal then tries again.
    bool ArmAncestor()
    {
        ForgetAncestor();
        if (path.empty())
            return false;
        std::u16string above = path;
        do {
            above = ParentPath(above);
            if (ancestor.Open(parent.Get(), above, KEY_READ) == ERROR_SUCCESS
                && ancestor.NotifyChange(true, REG_NOTIFY_CHANGE_NAME, keyAdded) == ERROR_SUCCESS)
                return true;
            ancestor.Close();
        } while (!above.empty());
        return false;
    }

    // Drops the request above the key. Once the handle is closed nothing signals keyAdded,
    // so a notice it still holds is stale and is cleared.
    void ForgetAncestor()
    {
        ancestor.Close();
        keyAdded.Reset();
    }

    // The watch is renewed before the notifier runs, so that a change made while it runs (or
    // just after it) is noticed too. keyChanged resets itself when a wait takes it, and is
    // never reset by hand: a notice that lands just after a renewal's time-out stays set for
    // the next wait instead of being wiped out by it. The notifier runs for a change of the
    // key (its deletion included) and for its coming back, not for other keys made near it
    // while it is missing.
    DWORD Run()
    {
        for (;;) {
            const DWORD woken = base::Event::WaitForAny({&keyChanged, &keyAdded, &stop}, kRenewIntervalMs);
            if (woken != WAIT_OBJECT_0 && woken != WAIT_OBJECT_0 + 1 && woken != WAIT_TIMEOUT)
                return 0;
            const bool existed = KeyExists();
            Arm();
            if ((woken == WAIT_OBJECT_0 && existed) || existed != KeyExists())
                notifier->NoteKeyChanged();
        }
    }
};

RegistryKeyWatcher::RegistryKeyWatcher() = default;

RegistryKeyWatcher::RegistryKeyWatcher(Notifier* notifier, HKEY parent, const char* subKey, bool watchSubtree,
                                       DWORD filter, IfMissing ifMissing)
    : watch_(StartWatch(notifier, parent, subKey == nullptr ? std::u16string() : text::ToUtf16(subKey, CP_SHIFT_JIS),
                        watchSubtree, filter, ifMissing))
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
                                                                          std::u16string path, bool watchSubtree,
                                                                          DWORD filter, IfMissing ifMissing)
{
    auto watch = std::make_unique<Watch>();
    watch->notifier = notifier;
    watch->path = std::move(path);
    watch->watchSubtree = watchSubtree;
    watch->filter = filter;
    if (watch->parent.Open(parent, u"", KEY_READ) != ERROR_SUCCESS)
        throw E_FAIL;
    if (!watch->OpenKey() && ifMissing == IfMissing::Fail)
        throw E_FAIL;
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
    return StartWatch(watch_->notifier, watch_->parent.Get(), watch_->path, watch_->watchSubtree, watch_->filter,
                      IfMissing::Await);
}

} // namespace client
