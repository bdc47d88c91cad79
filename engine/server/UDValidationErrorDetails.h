// Why a user-dictionary entry was refused, told to the client: the small objects that carry
// the field, the inflection, further text, the entry and (in the second form) a message per
// user-interface language, and the helper that reports one through the client's error
// interface. Both engines' dictionary services use them.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The fields every details object holds, each read and written under the object's lock.
class UDValidationErrorFields {
public:
    HRESULT GetFieldCode(LONG* value);
    HRESULT SetFieldCode(LONG value);
    HRESULT GetWhichInflection(BSTR* value) { return GetText(whichInflection_, value); }
    HRESULT SetWhichInflection(BSTR value) { return SetText(whichInflection_, value); }
    HRESULT GetMiscData(BSTR* value) { return GetText(miscData_, value); }
    HRESULT SetMiscData(BSTR value) { return SetText(miscData_, value); }
    HRESULT GetWhichEntry(IDispatch** value);
    HRESULT SetWhichEntry(IDispatch* value);

protected:
    std::mutex lock_;

private:
    HRESULT GetText(const com::Bstr& field, BSTR* value);
    HRESULT SetText(com::Bstr& field, BSTR value);

    LONG fieldCode_ = 0;
    com::Bstr whichInflection_;
    com::Bstr miscData_;
    com::ComPtr<IDispatch> whichEntry_;
};

// The automation face of the fields, over the details interface `Face`.
template <class Derived, class Face>
class UDValidationErrorDetailsObject : public com::ComObject<Derived, Face>, protected UDValidationErrorFields {
public:
    HRESULT get_FieldCode(LONG* value) override { return GetFieldCode(value); }
    HRESULT put_FieldCode(LONG value) override { return SetFieldCode(value); }
    HRESULT get_WhichInflection(BSTR* value) override { return GetWhichInflection(value); }
    HRESULT put_WhichInflection(BSTR value) override { return SetWhichInflection(value); }
    HRESULT get_MiscData(BSTR* value) override { return GetMiscData(value); }
    HRESULT put_MiscData(BSTR value) override { return SetMiscData(value); }
    HRESULT get_WhichEntry(IDispatch** value) override { return GetWhichEntry(value); }
    HRESULT put_WhichEntry(IDispatch* value) override { return SetWhichEntry(value); }
};

// The details of the English-to-Japanese service: the fields only.
class MySimpleUDValidationErrorDetails final
    : public UDValidationErrorDetailsObject<MySimpleUDValidationErrorDetails, IUDValidationErrorDetails> {};

// The details of the Japanese-to-English service: the fields and a message per language name
// (names compared exactly). A language without a message reads the "English" one, and
// without that an empty text.
class MySimpleUDValidationErrorDetails2 final
    : public UDValidationErrorDetailsObject<MySimpleUDValidationErrorDetails2, IUDValidationErrorDetails2> {
public:
    IUDValidationErrorDetails2_METHODS
    // Stores the message of a language, replacing an earlier one.
    HRESULT put_UILanguageMessage(BSTR UILanguage, BSTR message);

private:
    std::map<std::u16string, std::u16string> messages_;
};

// (user-interface language, message) pairs in the order they are reported.
using UILanguageMessageList = std::vector<std::pair<std::u16string, std::u16string>>;

// Reports refused entries to the client's ITranslationError, when the object it is made on
// has one; without one nothing is reported. Both throw the HRESULT of a failing setter or
// of the report.
class IUDTranslationErrorHelper {
public:
    explicit IUDTranslationErrorHelper(IUnknown* errorInterface);

    bool HasErrorInterface() const { return static_cast<bool>(error_); }
    // A fields-only details object, with the caller's summary text.
    void LogUDValidationError(LONG severity, LONG errorCode, LONG fieldCode, std::u16string_view inflection,
                              std::u16string_view misc, IDispatch* entry, std::u16string_view message);
    // A details object with every message of the list and no summary, so that the engine
    // forms the summary from the error code.
    void LogUDValidationError2(LONG severity, LONG errorCode, LONG fieldCode, std::u16string_view inflection,
                               std::u16string_view misc, IDispatch* entry, const UILanguageMessageList& messages);

private:
    template <class Details>
    void Fill(Details& details, LONG fieldCode, std::u16string_view inflection, std::u16string_view misc,
              IDispatch* entry);
    void Send(LONG severity, LONG errorCode, IDispatch* details, std::u16string_view message);

    com::ComPtr<ITranslationError> error_;
};

} // namespace server
