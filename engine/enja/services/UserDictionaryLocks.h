// The shared locks a translation holds on its user dictionaries' files while it runs, so
// that a writer needing an exclusive lock (another process editing the dictionary) waits
// until the translation is done. A dictionary offers its lock object as the named interface
// below; locks are counted per dictionary, and only the first lock and the last unlock
// touch the file.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/tma/SimpleFileLock_.h"

#include <vector>

namespace enja {

inline constexpr char kLockingInterfaceName[] = "Dictionary_EJ_35UserDict_LockingInterface";

// The lock object of a user dictionary's file: the file lock's shared side, whose
// after-lock and before-unlock steps a dictionary kind may take over.
class LockingInterface_ : public DictionaryInterface_, public SimpleFileLock_ {
public:
    // Throws LockAttemptFailed when the file's lock is refused, and what the after-lock
    // step throws (the region is given back then).
    void Lock() { AcquireShared(); }
    void Unlock() { ReleaseShared(); }
};

// The dictionary's lock object; null when it has none.
LockingInterface_* GetLockingInterface(const Dictionary_EX& dictionary);

// Locks the dictionaries that have a lock object, in list order, for its lifetime, and
// unlocks them in list order at its end. When one cannot be locked, those already locked
// are unlocked in reverse order and the failure passes on.
class UserDictionaryLocks {
public:
    explicit UserDictionaryLocks(const std::vector<Dictionary_EX>& dictionaries);
    ~UserDictionaryLocks();
    UserDictionaryLocks(const UserDictionaryLocks&) = delete;
    UserDictionaryLocks& operator=(const UserDictionaryLocks&) = delete;

private:
    std::vector<LockingInterface_*> locked_;
};

} // namespace enja
