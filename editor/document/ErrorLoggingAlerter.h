// The editor's error object handed to engines and workers (ITranslationError): every report
// but those of severity 1 becomes a line of the error log window, on the user-interface
// thread whichever thread reports.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

namespace editor {

class ErrorLoggingAlerter final : public com::ComObject<ErrorLoggingAlerter, ITranslationError> {
public:
    ITranslationError_METHODS

private:
    friend class com::ComObject<ErrorLoggingAlerter, ITranslationError>;
    ErrorLoggingAlerter() = default;
};

} // namespace editor
