// Named locks as the programs use named mutexes: a running program holds its name (several
// holders may), the opener learns whether a holder had it already, and any program can ask
// whether one is held. They live per user in the object layer's runtime folder, so
// programs of one registry meet; the system drops a holder's hold when its process ends,
// so nothing stays held by a process that died.
#pragma once

#include <string>
#include <string_view>

namespace ui {

class NamedLock {
public:
    // Holds the name until destroyed. Throws std::system_error when the runtime folder or
    // the lock's file cannot be used.
    explicit NamedLock(std::string_view name);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // True when another holder had the name when this one was opened.
    bool AlreadyExisted() const { return alreadyExisted_; }

    // True when some holder, in this process or another, holds the name now.
    static bool IsHeld(std::string_view name);

private:
    int descriptor_ = -1;
    bool alreadyExisted_ = false;
};

} // namespace ui
