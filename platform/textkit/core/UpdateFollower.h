// Something the kit keeps beside a store that must follow its text (undo records, character
// styles): told of every change once the text and the markers have changed, before any
// marker's after hook. The store does not own its followers.
#pragma once

#include "platform/textkit/core/UpdateInfo.h"

namespace textkit {

class UpdateFollower {
public:
    virtual ~UpdateFollower() = default;
    virtual void TextReplaced(const UpdateInfo& update) noexcept = 0;
    // The store is being destroyed; the follower must not reach it again.
    virtual void TextStoreGone() noexcept = 0;
};

} // namespace textkit
