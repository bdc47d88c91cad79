// The texts the service tells a client about a refused entry, each in English, Japanese and
// Spanish: the one place they are written.
#pragma once

#include "engine/server/UDValidationErrorDetails.h"

namespace jaen {

enum class ValidationMessage {
    DuplicateEntry,
    DuplicateCheckFailed,
};

// The message's three pairs, in the order "English", "Japanese", "Spanish".
server::UILanguageMessageList MessagesOf(ValidationMessage message);

} // namespace jaen
