// A counted pointer over a representation that knows nothing of counting: the count lives
// in a separate heap word shared by all copies, and a copy can be given a private clone of
// the representation before it changes it. Counts are plain integers: a counted pointer
// and all its copies belong to one thread.
#pragma once

#include "platform/base/Types.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace enja {

template <class Rep>
class CountedPtr {
public:
    using CloneFunction = Rep* (*)(const Rep&);

    // Takes ownership of object, with a count of 1.
    CountedPtr(Rep* object, CloneFunction clone) : object_(object), clone_(clone)
    {
        std::unique_ptr<Rep> guard(object);
        if (!object_)
            throw std::invalid_argument("a counted pointer needs an object");
        count_ = new LONG(1);
        guard.release();
    }
    CountedPtr(const CountedPtr& other) noexcept : object_(other.object_), count_(other.count_), clone_(other.clone_)
    {
        ++*count_;
    }
    // A moved-from pointer holds nothing; it may only be destroyed or assigned to.
    CountedPtr(CountedPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), count_(std::exchange(other.count_, nullptr)),
          clone_(other.clone_)
    {
    }
    CountedPtr& operator=(CountedPtr&& other) noexcept
    {
        if (&other != this) {
            Drop();
            object_ = std::exchange(other.object_, nullptr);
            count_ = std::exchange(other.count_, nullptr);
            clone_ = other.clone_;
        }
        return *this;
    }
    CountedPtr& operator=(const CountedPtr& other) noexcept
    {
        if (other.count_ != count_) {
            ++*other.count_;
            Drop();
            object_ = other.object_;
            count_ = other.count_;
            clone_ = other.clone_;
        }
        return *this;
    }
    ~CountedPtr() { Drop(); }

    Rep* Get() const noexcept { return object_; }
    Rep* operator->() const noexcept { return object_; }
    Rep& operator*() const noexcept { return *object_; }
    LONG UseCount() const noexcept { return *count_; }

    // Holds object alone (count 1), dropping one reference to the object held before; the
    // same object again changes nothing.
    void Reset(Rep* object)
    {
        if (object == object_)
            return;
        std::unique_ptr<Rep> guard(object);
        if (*count_ == 1) {
            delete object_;
        } else {
            LONG* fresh = new LONG(1);
            --*count_;
            count_ = fresh;
        }
        object_ = guard.release();
    }

    // Gives this pointer a private clone when the object is shared.
    void MakeUnique()
    {
        if (*count_ != 1)
            Detach();
    }

    // Replaces the object by its clone, held alone; a clone that is the object itself (a
    // representation that cannot be cloned) stays shared.
    void Detach() { Reset(clone_(*object_)); }

private:
    void Drop() noexcept
    {
        if (count_ && --*count_ == 0) {
            delete count_;
            delete object_;
        }
    }

    Rep* object_;
    LONG* count_ = nullptr;
    CloneFunction clone_;
};

} // namespace enja
