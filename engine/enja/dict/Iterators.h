// Iterator handles of the dictionaries and the generic iterator representations: one
// element, a list held by value, and nothing. Copies of an iterator share its
// representation until one of them moves, which first gives that copy a private clone,
// so copies are independent values.
#pragma once

#include "engine/enja/dict/CountedPtr.h"

#include <cstddef>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

namespace enja {

template <class T>
class ForwardIteratorRep_ {
public:
    virtual ~ForwardIteratorRep_() = default;
    virtual ForwardIteratorRep_* Clone() const = 0;
    virtual T Current() const = 0;
    virtual void Advance() = 0;
    virtual bool Equals(const ForwardIteratorRep_& other) const = 0;
    virtual bool AtEnd() const = 0;
};

template <class T>
class ForwardIterator {
public:
    // Takes ownership of the representation.
    explicit ForwardIterator(ForwardIteratorRep_<T>* rep) : ptr_(rep, &CloneRep) {}

    T Current() const { return ptr_->Current(); }
    void Advance()
    {
        if (ptr_.UseCount() != 1)
            ptr_.Detach();
        ptr_->Advance();
    }
    bool AtEnd() const { return ptr_->AtEnd(); }
    bool Equals(const ForwardIterator& other) const { return ptr_->Equals(*other.ptr_); }

private:
    static ForwardIteratorRep_<T>* CloneRep(const ForwardIteratorRep_<T>& rep) { return rep.Clone(); }

    CountedPtr<ForwardIteratorRep_<T>> ptr_;
};

template <class T>
class BidirectionalIteratorRep_ {
public:
    virtual ~BidirectionalIteratorRep_() = default;
    virtual BidirectionalIteratorRep_* Clone() const = 0;
    virtual T Current() const = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual bool Equals(const BidirectionalIteratorRep_& other) const = 0;
    virtual bool AtBegin() const = 0;
    virtual bool AtEnd() const = 0;
};

template <class T>
class BidirectionalIterator {
public:
    explicit BidirectionalIterator(BidirectionalIteratorRep_<T>* rep) : ptr_(rep, &CloneRep) {}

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
    bool Equals(const BidirectionalIterator& other) const { return ptr_->Equals(*other.ptr_); }
    bool AtBegin() const { return ptr_->AtBegin(); }
    bool AtEnd() const { return ptr_->AtEnd(); }
    // The representation, held by this handle alone, for a kind's own operations on it.
    BidirectionalIteratorRep_<T>& SoleRepresentation()
    {
        ptr_.MakeUnique();
        return *ptr_;
    }
    // The representation, perhaps shared, for a kind's own questions of it.
    const BidirectionalIteratorRep_<T>& Representation() const { return *ptr_; }

private:
    static BidirectionalIteratorRep_<T>* CloneRep(const BidirectionalIteratorRep_<T>& rep) { return rep.Clone(); }

    CountedPtr<BidirectionalIteratorRep_<T>> ptr_;
};

// One element, then the end.
template <class T>
class SingleEltForwardIteratorRep_ : public ForwardIteratorRep_<T> {
public:
    explicit SingleEltForwardIteratorRep_(T element) : element_(std::move(element)) {}

    SingleEltForwardIteratorRep_* Clone() const override { return new SingleEltForwardIteratorRep_(*this); }
    T Current() const override { return element_; }
    void Advance() override { done_ = true; }
    // Equal to another one-element iterator that is as far along, whatever its element.
    bool Equals(const ForwardIteratorRep_<T>& other) const override
    {
        return typeid(other) == typeid(*this) && static_cast<const SingleEltForwardIteratorRep_&>(other).done_ == done_;
    }
    bool AtEnd() const override { return done_; }

private:
    T element_;
    bool done_ = false;
};

// Its own copy of a list of elements, walked in order.
template <class T>
class VectorByValueForwardIteratorRep_ : public ForwardIteratorRep_<T> {
public:
    explicit VectorByValueForwardIteratorRep_(std::vector<T> elements) : elements_(std::move(elements)) {}

    VectorByValueForwardIteratorRep_* Clone() const override { return new VectorByValueForwardIteratorRep_(*this); }
    T Current() const override
    {
        if (AtEnd())
            throw std::logic_error("the iterator is at its end");
        return elements_[position_];
    }
    void Advance() override
    {
        if (!AtEnd())
            ++position_;
    }
    bool Equals(const ForwardIteratorRep_<T>& other) const override
    {
        return typeid(other) == typeid(*this) &&
               static_cast<const VectorByValueForwardIteratorRep_&>(other).position_ == position_;
    }
    bool AtEnd() const override { return position_ >= elements_.size(); }

private:
    std::vector<T> elements_;
    std::size_t position_ = 0;
};

// Nothing.
template <class T>
class EmptyForwardIteratorRep_ : public ForwardIteratorRep_<T> {
public:
    EmptyForwardIteratorRep_* Clone() const override { return new EmptyForwardIteratorRep_; }
    T Current() const override { throw std::logic_error("an empty iterator has no element"); }
    void Advance() override {}
    bool Equals(const ForwardIteratorRep_<T>& other) const override { return typeid(other) == typeid(*this); }
    bool AtEnd() const override { return true; }
};

template <class T>
ForwardIterator<T> MakeEmptyIterator()
{
    return ForwardIterator<T>(new EmptyForwardIteratorRep_<T>);
}

// No element, one element, or a list, whichever fits the elements.
template <class T>
ForwardIterator<T> MakeIteratorOver(std::vector<T> elements)
{
    if (elements.empty())
        return MakeEmptyIterator<T>();
    if (elements.size() == 1)
        return ForwardIterator<T>(new SingleEltForwardIteratorRep_<T>(std::move(elements.front())));
    return ForwardIterator<T>(new VectorByValueForwardIteratorRep_<T>(std::move(elements)));
}

} // namespace enja
