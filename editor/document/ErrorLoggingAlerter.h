// The editor's error object handed to engines and workers (ITranslationError): every report
// but those of severity 1 becomes a line of the error log window, on the user-interface
// thread whichever thread reports. A muted alerter (that of a request the editor dropped)
// lists nothing more.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <atomic>

namespace editor {

class ErrorLoggingAlerter final : public com::ComObject<ErrorLoggingAlerter, ITranslationError> {
public:
    ITranslationError_METHODS

    void Mute() { muted_.store(true, std::memory_order_release); }

private:
    friend class com::ComObject<ErrorLoggingAlerter, ITranslationError>;
    ErrorLoggingAlerter() = default;
    std::atomic<bool> muted_{false};
};

} // namespace editor
