// Value handles over representations that carry their own reference count: copying a
// handle counts one more holder, releasing it one fewer, and the release that brings the
// count to zero deletes the representation. Counts change atomically, so handles on one
// representation may live on different threads.
#pragma once

#include "platform/base/Types.h"

#include <atomic>
#include <stdexcept>

namespace enja {

// Root of every shared representation. It is made with count 0; its first handle raises
// the count to 1.
class DESharedRep {
public:
    DESharedRep(const DESharedRep&) = delete;
    DESharedRep& operator=(const DESharedRep&) = delete;
    virtual ~DESharedRep() = default;

    LONG ReferenceCount() const noexcept { return count_.load(std::memory_order_acquire); }
    void AddReference() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the representation when this was the last reference.
    void ReleaseReference() const noexcept
    {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    DESharedRep() = default;

private:
    mutable std::atomic<LONG> count_{0};
};

// A handle always refers to a representation; there is no empty handle. Besides the
// representation it keeps its counted base, so that handles are copied and released where
// the representation's class is only declared.
template <class Rep>
class DESharedHandle {
public:
    explicit DESharedHandle(Rep* rep) : rep_(rep), shared_(rep)
    {
        if (!rep_)
            throw std::invalid_argument("a handle needs a representation");
        shared_->AddReference();
    }
    DESharedHandle(const DESharedHandle& other) noexcept : rep_(other.rep_), shared_(other.shared_)
    {
        shared_->AddReference();
    }
    DESharedHandle& operator=(const DESharedHandle& other) noexcept
    {
        if (other.shared_ != shared_) {
            other.shared_->AddReference();
            shared_->ReleaseReference();
            rep_ = other.rep_;
            shared_ = other.shared_;
        }
        return *this;
    }
    ~DESharedHandle() { shared_->ReleaseReference(); }

    Rep* GetRep() const noexcept { return rep_; }
    Rep* operator->() const noexcept { return rep_; }

private:
    Rep* rep_;
    const DESharedRep* shared_;
};

} // namespace enja
