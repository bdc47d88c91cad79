// Owners and markers for the kit's tests that write what they hear into a shared log.
#pragma once

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/TextStore.h"

#include <functional>
#include <string>
#include <vector>

namespace textkit::test {

using Log = std::vector<std::string>;

// Each hook adds one line to the log, such as "owner before", so the order of lines from owners
// and markers that share a log is the order of the calls. The store is held by reference and must
// stay alive while it is asked for.
class LoggingOwner : public MarkerOwner {
public:
    LoggingOwner(TextStore& store, std::string name = "owner", Log* log = nullptr)
        : store_(store), name_(std::move(name)), log_(log)
    {
    }
    TextStore& GetTextStore() const override { return store_; }
    void AboutToUpdateText(const UpdateInfo&) override { Write("before"); }
    void DidUpdateText(const UpdateInfo&) override { Write("after"); }

private:
    void Write(const char* phase)
    {
        if (log_ != nullptr) {
            log_->push_back(name_ + " " + phase);
        }
    }

    TextStore& store_;
    std::string name_;
    // Not owned; null, the default, turns logging off.
    Log* log_;
};

// A marker that logs its hooks and runs an optional action in each.
class LoggingMarker : public Marker {
public:
    using Action = std::function<void(const UpdateInfo&)>;

    LoggingMarker(std::string name = "m", Log* log = nullptr) : name_(std::move(name)), log_(log) {}

    void AboutToUpdateText(const UpdateInfo& update) override
    {
        // Logged before the action runs, so a hook whose action throws still leaves its line.
        Write("before");
        // Calling an empty std::function throws, so a marker without an action needs this test.
        if (before) {
            before(update);
        }
    }
    void DidUpdateText(const UpdateInfo& update) override
    {
        Write("after");
        if (after) {
            after(update);
        }
    }

    Action before;
    Action after;

private:
    void Write(const char* phase)
    {
        if (log_ != nullptr) {
            log_->push_back(name_ + " " + phase);
        }
    }

    std::string name_;
    Log* log_;
};

} // namespace textkit::test
