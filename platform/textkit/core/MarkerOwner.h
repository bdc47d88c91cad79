// The owner a marker is added with. An owner answers the store it belongs to; an owner
// registered with its store hears of every change, before all markers and after all of them.
#pragma once

#include "platform/textkit/core/UpdateInfo.h"

namespace textkit {

class TextStore;

class MarkerOwner {
public:
    virtual ~MarkerOwner() = default;

    virtual TextStore& GetTextStore() const = 0;

    // Called before any marker's hook; an exception cancels the change.
    virtual void AboutToUpdateText(const UpdateInfo& update);
    // Called after every marker's after hook.
    virtual void DidUpdateText(const UpdateInfo& update);
};

} // namespace textkit
