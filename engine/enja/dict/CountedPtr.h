// A counted pointer over a representation that knows nothing of counting: the count lives
// in a separate heap word shared by all copies, and a copy can be given a private clone of
// the representation before it changes it. Counts are plain integers: a counted pointer
// and all its copies belong to one thread. The count word is made only when a pointer is
// first copied: most pointers (an iterator of one look-up) never are, and a sole holder
// needs no count, which saves an allocation and its release for each of them.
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
        if (!object_)
            throw std::invalid_argument("a counted pointer needs an object");
    }
    // Gives the object its count word when it had a sole holder until now.
    CountedPtr(const CountedPtr& other) : object_(other.object_), count_(other.SharedCount()), clone_(other.clone_)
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
    // Pointers that share an object share its count, so the object tells them apart.
    CountedPtr& operator=(const CountedPtr& other)
    {
        if (other.object_ != object_) {
            LONG* count = other.SharedCount();
            ++*count;
            Drop();
            object_ = other.object_;
            count_ = count;
            clone_ = other.clone_;
        }
        return *this;
    }
    ~CountedPtr() { Drop(); }

    Rep* Get() const noexcept { return object_; }
    Rep* operator->() const noexcept { return object_; }
    Rep& operator*() const noexcept { return *object_; }
    LONG UseCount() const noexcept { return count_ ? *count_ : 1; }

    // Holds object alone (count 1), dropping one reference to the object held before; the
    // same object again changes nothing.
    void Reset(Rep* object)
    {
        if (object == object_)
            return;
        std::unique_ptr<Rep> guard(object);
        if (UseCount() == 1) {
            delete object_;
        } else {
            --*count_;
            count_ = nullptr;
        }
        object_ = guard.release();
    }

    // Gives this pointer a private clone when the object is shared.
    void MakeUnique()
    {
        if (UseCount() != 1)
            Detach();
    }

    // Replaces the object by its clone, held alone; a clone that is the object itself (a
    // representation that cannot be cloned) stays shared.
    void Detach() { Reset(clone_(*object_)); }

private:
    // The count word shared with a copy, made (with the one holder counted) when the
    // object had none.
    LONG* SharedCount() const
    {
        if (!count_)
            count_ = new LONG(1);
        return count_;
    }

    // A held object goes with its last holder; the count word goes with it.
    void Drop() noexcept
    {
        if (count_ && --*count_ != 0)
            return;
        delete count_;
        delete object_;
    }

    Rep* object_;
    // Null while the object has one holder (or none, once moved from).
    mutable LONG* count_ = nullptr;
    CloneFunction clone_;
};

} // namespace enja
