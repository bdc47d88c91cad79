// What a test's objects saw, in the order they saw it, from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class EventLog {
public:
    void Add(std::string event)
    {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard guard(lock_);
        return events_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> events_;
};
