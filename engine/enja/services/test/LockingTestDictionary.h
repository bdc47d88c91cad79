// A user dictionary for tests of the lock step: an empty in-memory dictionary that offers a
// lock object, which records its real lock and unlock steps under the dictionary's name and
// may be told to fail right after it has taken the file's lock.
#pragma once

#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/services/UserDictionaryLocks.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja::testing {

// The lock steps of every test dictionary, in order.
class LockEvents {
public:
    void Add(std::string event)
    {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard guard(lock_);
        return events_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> events_;
};

class RecordingLock final : public LockingInterface_ {
public:
    RecordingLock(LockEvents& events, std::string name, bool failAfterLock)
        : events_(events), name_(std::move(name)), failAfterLock_(failAfterLock)
    {
    }

protected:
    void AfterSharedAcquired() override
    {
        events_.Add("lock " + name_);
        if (failAfterLock_)
            throw std::runtime_error("the dictionary cannot be used");
    }
    void BeforeSharedReleased() override { events_.Add("unlock " + name_); }

private:
    LockEvents& events_;
    std::string name_;
    bool failAfterLock_;
};

class LockingDictionaryRep final : public DictionaryRep_EX_Temporary {
public:
    explicit LockingDictionaryRep(std::unique_ptr<LockingInterface_> lock) : lock_(std::move(lock)) {}
    DictionaryInterface_* GetInterface(const char* name) override
    {
        return std::strcmp(name, kLockingInterfaceName) == 0 ? lock_.get()
                                                              : DictionaryRep_EX_Temporary::GetInterface(name);
    }

private:
    std::unique_ptr<LockingInterface_> lock_;
};

inline Dictionary_EX LockingDictionary(LockEvents& events, const std::string& name, bool failAfterLock = false)
{
    return Dictionary_EX(new LockingDictionaryRep(std::make_unique<RecordingLock>(events, name, failAfterLock)));
}

} // namespace enja::testing
