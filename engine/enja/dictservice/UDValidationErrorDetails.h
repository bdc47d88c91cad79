// Why a user-dictionary entry was refused, told to the client: the small object that
// carries the field, the inflection, further text and the entry, the routine that reports
// one through the client's error interface, and the validation callback that maps each
// problem of an entry to the engine's error code, field code and severity.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <mutex>

namespace enja {

class MySimpleUDValidationErrorDetails final
    : public com::ComObject<MySimpleUDValidationErrorDetails, IUDValidationErrorDetails> {
public:
    IUDValidationErrorDetails_METHODS

private:
    friend class com::ComObject<MySimpleUDValidationErrorDetails, IUDValidationErrorDetails>;
    MySimpleUDValidationErrorDetails() = default;

    HRESULT GetText(const com::Bstr& field, BSTR* value);
    HRESULT SetText(com::Bstr& field, BSTR value);

    std::mutex lock_;
    LONG fieldCode_ = 0;
    com::Bstr whichInflection_;
    com::Bstr miscData_;
    com::ComPtr<IDispatch> whichEntry_;
};

// Reports refused entries to the client's ITranslationError, when the object it is made
// on has one.
class IUDTranslationErrorHelper {
public:
    explicit IUDTranslationErrorHelper(IUnknown* errorInterface);

    bool HasErrorInterface() const { return static_cast<bool>(error_); }
    // Throws the HRESULT of a failing setter or of the report.
    void LogUDValidationError(LONG severity, LONG errorCode, LONG fieldCode, std::u16string_view inflection,
                              std::u16string_view misc, IDispatch* entry, std::u16string_view message);

private:
    com::ComPtr<ITranslationError> error_;
};

// The validation callback: each problem becomes one report naming the given entry.
class ErrorCallback : public UDEntryInOSS_EX::ErrorCallback {
public:
    ErrorCallback(IUDTranslationErrorHelper& helper, IDispatch* entry) : helper_(helper), entry_(entry) {}
    void ReportError(int field, int error, int index, const char* text) override;

    // The engine's error code, field code and severity of a validation error type.
    struct Mapping {
        LONG errorCode;
        LONG fieldCode;
        LONG severity;
    };
    static Mapping MapErrorType(int errorType);

private:
    IUDTranslationErrorHelper& helper_;
    IDispatch* entry_;
};

} // namespace enja
