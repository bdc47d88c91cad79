// A watch on one shared registry key that a window's idle step takes up: the watcher's
// thread only sets the changed flag and kicks the application's idle loop; the window reads
// and clears the flag on its own thread. The two shared keys every program watches, the
// fonts and the translation-engine choices, each have their own class.
#pragma once

#include "common/prefs/RegistryKeyWatcher.h"

#include <atomic>

class QWidget;

namespace client {

class RegistryKeyWatcherHelper : public RegistryKeyWatcher::Notifier {
public:
    RegistryKeyWatcherHelper() = default;
    ~RegistryKeyWatcherHelper() override = default;
    RegistryKeyWatcherHelper(const RegistryKeyWatcherHelper&) = delete;
    RegistryKeyWatcherHelper& operator=(const RegistryKeyWatcherHelper&) = delete;

    // Starts or stops watching; nothing when already so. A failure leaves it as it was.
    void SetWatching(bool on);
    bool IsWatching() const { return watching_; }

    // The window to wake; without one a change is not noted at all.
    void SetWindow(QWidget* window) { window_.store(window); }

    // Whether a change came since the flag was last cleared; clears it.
    bool TakeChanged() { return changed_.exchange(false); }
    bool Changed() const { return changed_.load(); }

    // On the watcher's thread: sets the flag and kicks the idle loop.
    void NoteKeyChanged() override;

protected:
    // The watch this helper runs, with itself as the notifier.
    virtual RegistryKeyWatcher GetKeyToWatch() = 0;
    // A watch of a key under HKEY_CURRENT_USER with its subkeys, for names and values.
    RegistryKeyWatcher WatchUserKey(const char* path);

private:
    RegistryKeyWatcher watcher_;
    std::atomic<bool> changed_{false};
    bool watching_ = false;
    std::atomic<QWidget*> window_{nullptr};
};

class SharedFontSettingsRegistryKeyWatcher : public RegistryKeyWatcherHelper {
protected:
    RegistryKeyWatcher GetKeyToWatch() override;
};

class SharedEngineOptionsRegistryKeyWatcher : public RegistryKeyWatcherHelper {
protected:
    RegistryKeyWatcher GetKeyToWatch() override;
};

} // namespace client
