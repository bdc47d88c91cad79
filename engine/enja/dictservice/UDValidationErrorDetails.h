// The validation callback of the engine's user-dictionary entries: it maps each problem of
// an entry to the engine's error code, field code and severity and reports it through the
// shared details reporting.
#pragma once

#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "engine/server/UDValidationErrorDetails.h"

namespace enja {

// The validation callback: each problem becomes one report naming the given entry.
class ErrorCallback : public UDEntryInOSS_EX::ErrorCallback {
public:
    ErrorCallback(server::IUDTranslationErrorHelper& helper, IDispatch* entry) : helper_(helper), entry_(entry) {}
    void ReportError(int field, int error, int index, const char* text) override;

    // The engine's error code, field code and severity of a validation error type.
    struct Mapping {
        LONG errorCode;
        LONG fieldCode;
        LONG severity;
    };
    static Mapping MapErrorType(int errorType);

private:
    server::IUDTranslationErrorHelper& helper_;
    IDispatch* entry_;
};

} // namespace enja
