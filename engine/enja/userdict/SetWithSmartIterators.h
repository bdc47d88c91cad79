// An ordered set of unique keys that knows its live iterators: removing a key moves every
// iterator that stood on it to the following key, so that iterators handed out to clients
// survive edits. When the set's owner goes away it detaches them; a detached iterator must
// not be used any more.
#pragma once

#include <set>
#include <stdexcept>
#include <utility>

namespace enja {

template <class Key, class Pred>
class SetWithSmartIterators {
    using Base = std::set<Key, Pred>;

public:
    class SmartIterator {
    public:
        SmartIterator(const SmartIterator& other) : position_(other.position_), set_(other.set_) { Register(); }
        SmartIterator& operator=(const SmartIterator& other)
        {
            if (this != &other) {
                Unregister();
                position_ = other.position_;
                set_ = other.set_;
                Register();
            }
            return *this;
        }
        ~SmartIterator() { Unregister(); }

        const Key& operator*() const { return *Checked(); }
        bool AtEnd() const { return Checked() == set_->keys_.end(); }
        bool AtBegin() const { return Checked() == set_->keys_.begin(); }
        void Next() { ++Checked(); }
        void Previous() { --Checked(); }
        bool operator==(const SmartIterator& other) const { return set_ == other.set_ && position_ == other.position_; }
        const SetWithSmartIterators& Set() const { return *set_; }
        bool Attached() const { return set_ != nullptr; }

    private:
        friend class SetWithSmartIterators;
        SmartIterator(typename Base::iterator position, SetWithSmartIterators* set) : position_(position), set_(set)
        {
            Register();
        }
        typename Base::iterator& Checked()
        {
            if (!set_)
                throw std::logic_error("the iterator's dictionary file is closed");
            return position_;
        }
        const typename Base::iterator& Checked() const { return const_cast<SmartIterator*>(this)->Checked(); }
        void Register()
        {
            if (!set_)
                return;
            next_ = set_->iterators_;
            if (next_)
                next_->previous_ = this;
            previous_ = nullptr;
            set_->iterators_ = this;
        }
        void Unregister()
        {
            if (!set_)
                return;
            if (previous_)
                previous_->next_ = next_;
            else
                set_->iterators_ = next_;
            if (next_)
                next_->previous_ = previous_;
            next_ = previous_ = nullptr;
        }

        typename Base::iterator position_;
        SetWithSmartIterators* set_;
        SmartIterator* previous_ = nullptr;
        SmartIterator* next_ = nullptr;
    };

    explicit SetWithSmartIterators(Pred pred) : keys_(pred) {}
    SetWithSmartIterators(const SetWithSmartIterators&) = delete;
    SetWithSmartIterators& operator=(const SetWithSmartIterators&) = delete;
    ~SetWithSmartIterators() { DetachAll(); }

    SmartIterator Begin() { return SmartIterator(keys_.begin(), this); }
    SmartIterator End() { return SmartIterator(keys_.end(), this); }
    SmartIterator Find(const Key& key) { return SmartIterator(keys_.find(key), this); }
    SmartIterator LowerBound(const Key& key) { return SmartIterator(keys_.lower_bound(key), this); }
    // The position of the key, inserted unless an equal key is present.
    std::pair<SmartIterator, bool> Insert(const Key& key)
    {
        auto [position, inserted] = keys_.insert(key);
        return {SmartIterator(position, this), inserted};
    }
    // Removes the key equal to the given one; iterators on it move to the following key,
    // where the returned iterator stands too.
    SmartIterator Remove(const Key& key)
    {
        auto position = keys_.find(key);
        if (position == keys_.end())
            return End();
        auto following = std::next(position);
        for (SmartIterator* it = iterators_; it; it = it->next_)
            if (it->position_ == position)
                it->position_ = following;
        keys_.erase(position);
        return SmartIterator(following, this);
    }
    std::size_t Size() const { return keys_.size(); }
    // The number of keys before the position.
    std::size_t Offset(const SmartIterator& it) const
    {
        return static_cast<std::size_t>(std::distance(keys_.begin(), typename Base::const_iterator(it.Checked())));
    }

    // Cuts every live iterator loose and empties the set.
    void DetachAll()
    {
        for (SmartIterator* it = iterators_; it;) {
            SmartIterator* next = it->next_;
            it->set_ = nullptr;
            it->next_ = it->previous_ = nullptr;
            it = next;
        }
        iterators_ = nullptr;
        keys_.clear();
    }

private:
    Base keys_;
    SmartIterator* iterators_ = nullptr;
};

} // namespace enja
