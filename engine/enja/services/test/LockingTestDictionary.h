// A user dictionary for tests of the lock step: an empty in-memory dictionary that offers a
// lock object, which records its real lock and unlock steps under the dictionary's name in
// an event log every test dictionary shares, and may be told to fail right after it has
// taken the file's lock.
#pragma once

#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/services/UserDictionaryLocks.h"
#include "platform/base/test/EventLog.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja::testing {

class RecordingLock final : public LockingInterface_ {
public:
    RecordingLock(EventLog& events, std::string name, bool failAfterLock)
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
    EventLog& events_;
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

inline Dictionary_EX LockingDictionary(EventLog& events, const std::string& name, bool failAfterLock = false)
{
    return Dictionary_EX(new LockingDictionaryRep(std::make_unique<RecordingLock>(events, name, failAfterLock)));
}

} // namespace enja::testing
