// An iterator handle that can also seek and tell its offset and size, over a
// representation that knows its set; copies share the representation until one moves.
#pragma once

#include "engine/enja/dict/CountedPtr.h"

#include <cstddef>

namespace enja {

template <class T>
class RandomAccessIteratorRep_ {
public:
    virtual ~RandomAccessIteratorRep_() = default;
    virtual RandomAccessIteratorRep_* Clone() const = 0;
    virtual T Current() const = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual bool Equals(const RandomAccessIteratorRep_& other) const = 0;
    virtual bool AtBegin() const = 0;
    virtual bool AtEnd() const = 0;
    // Moves to the first element, then n times on, stopping at the end.
    virtual void SeekFromBegin(std::size_t n) = 0;
    virtual std::size_t Size() const = 0;
    // The number of elements before the position.
    virtual std::size_t Offset() const = 0;
};

template <class T>
class RandomAccessIterator {
public:
    explicit RandomAccessIterator(RandomAccessIteratorRep_<T>* rep) : ptr_(rep, &CloneRep) {}

    T Current() const { return ptr_->Current(); }
    void Next()
    {
        ptr_.MakeUnique();
        ptr_->Next();
    }
    void Previous()
    {
        ptr_.MakeUnique();
        ptr_->Previous();
    }
    void SeekFromBegin(std::size_t n)
    {
        ptr_.MakeUnique();
        ptr_->SeekFromBegin(n);
    }
    bool Equals(const RandomAccessIterator& other) const { return ptr_->Equals(*other.ptr_); }
    bool AtBegin() const { return ptr_->AtBegin(); }
    bool AtEnd() const { return ptr_->AtEnd(); }
    std::size_t Size() const { return ptr_->Size(); }
    std::size_t Offset() const { return ptr_->Offset(); }

private:
    static RandomAccessIteratorRep_<T>* CloneRep(const RandomAccessIteratorRep_<T>& rep) { return rep.Clone(); }

    CountedPtr<RandomAccessIteratorRep_<T>> ptr_;
};

} // namespace enja
