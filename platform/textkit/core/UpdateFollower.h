// Something the kit keeps beside a store that must follow its text (undo records, character
// styles): told of every change once the text and the markers have changed, before any
// marker's after hook.
#pragma once

#include "platform/textkit/core/UpdateInfo.h"

namespace textkit {

class UpdateFollower {
public:
    virtual ~UpdateFollower() = default;
    virtual void TextReplaced(const UpdateInfo& update) noexcept = 0;
};

} // namespace textkit
