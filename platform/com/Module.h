// The lock count of one server module (a shared library or a program): every object a
// client holds and every LockServer(TRUE) counts, and the module may be unloaded (or
// the server quit) when the count is zero. Each module owns its own Module.
#pragma once

#include "platform/base/HResult.h"

#include <atomic>

namespace com {

class Module {
public:
    void Lock() { count_.fetch_add(1, std::memory_order_relaxed); }
    // Returns the count left.
    LONG Unlock() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    LONG LockCount() const { return count_.load(std::memory_order_acquire); }
    // What DllCanUnloadNow answers: S_OK when nothing holds the module, else S_FALSE.
    HRESULT CanUnloadNow() const { return LockCount() == 0 ? S_OK : S_FALSE; }

private:
    std::atomic<LONG> count_{0};
};

// Holds one lock on a module for its own lifetime: a member of every object class whose
// objects keep their server alive.
class ModuleLock {
public:
    explicit ModuleLock(Module& module) : module_(module) { module_.Lock(); }
    ~ModuleLock() { module_.Unlock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;

private:
    Module& module_;
};

} // namespace com
