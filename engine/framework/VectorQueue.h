// A first-in, first-out queue of plain values kept in one vector, for the queues a chain's
// stages make for every request: unlike a deque it takes no memory until the first value
// goes in (then room for several at once), and it keeps its room when it empties, so a
// queue that fills and empties over and over takes its room once. Values taken from the
// front stay in the vector until the queue empties or they are as many as the values
// queued, when they are dropped at once.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace framework {

template <typename T>
class VectorQueue {
    static_assert(std::is_trivially_copyable_v<T>, "values taken from the front are dropped without their destructor");

public:
    using const_iterator = typename std::vector<T>::const_iterator;

    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }

    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }
    const_iterator cbegin() const { return items_.cbegin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator cend() const { return items_.cend(); }

    void push_back(const T& value)
    {
        if (items_.capacity() == 0)
            items_.reserve(kFirstRoom);
        items_.push_back(value);
    }
    template <typename Iterator>
    void append(Iterator first, Iterator last)
    {
        if (items_.capacity() == 0)
            items_.reserve(kFirstRoom);
        items_.insert(items_.end(), first, last);
    }

    void pop_front()
    {
        ++head_;
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ >= kLeastDropped && 2 * head_ >= items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

    void clear()
    {
        items_.clear();
        head_ = 0;
    }

private:
    // The room taken at the first value: a request's queues mostly hold a few tokens.
    static constexpr std::size_t kFirstRoom = 16;
    // Values taken from the front are dropped together, at least this many at a time, so
    // that a queue never empty moves its values only now and then.
    static constexpr std::size_t kLeastDropped = 32;

    std::vector<T> items_;
    std::size_t head_ = 0; // the front's place in items_
};

} // namespace framework
