// The translation context an engine hands a client for marked-up text: the markup open at
// the end of a piece of text, one string per entry, fixed when made. The client hands it
// to the StartTranslation of the text that follows, which reads it through
// IStringArrayTranslationContext. Every context keeps the server running while it lives.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <string>
#include <vector>

namespace server {

class TranslationContext final
    : public com::ComObject<TranslationContext, ITranslationContext, IStringArrayTranslationContext> {
public:
    // An index at or past the count gives E_INVALIDARG.
    IStringArrayTranslationContext_METHODS

private:
    friend com::ComObject<TranslationContext, ITranslationContext, IStringArrayTranslationContext>;
    explicit TranslationContext(std::vector<std::u16string> strings) : strings_(std::move(strings)) {}
    ~TranslationContext() override = default;

    ServerLockHolder serverLock_;
    const std::vector<std::u16string> strings_;
};

} // namespace server
