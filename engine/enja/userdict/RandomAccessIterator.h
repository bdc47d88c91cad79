// An iterator handle that can also seek and tell its offset and size: the dictionaries'
// bidirectional iterator over a representation that knows its set.
#pragma once

#include "engine/enja/dict/Iterators.h"

#include <cstddef>

namespace enja {

template <class T>
class RandomAccessIteratorRep_ : public BidirectionalIteratorRep_<T> {
public:
    // Moves to the first element, then n times on, stopping at the end.
    virtual void SeekFromBegin(std::size_t n) = 0;
    virtual std::size_t Size() const = 0;
    // The number of elements before the position.
    virtual std::size_t Offset() const = 0;
};

template <class T>
class RandomAccessIterator : public BidirectionalIterator<T> {
public:
    explicit RandomAccessIterator(RandomAccessIteratorRep_<T>* rep) : BidirectionalIterator<T>(rep) {}

    void SeekFromBegin(std::size_t n) { static_cast<Rep&>(this->SoleRepresentation()).SeekFromBegin(n); }
    std::size_t Size() const { return static_cast<const Rep&>(this->Representation()).Size(); }
    std::size_t Offset() const { return static_cast<const Rep&>(this->Representation()).Offset(); }

private:
    // The handle is made over a random-access representation alone, and its clones are too.
    using Rep = RandomAccessIteratorRep_<T>;
};

} // namespace enja
