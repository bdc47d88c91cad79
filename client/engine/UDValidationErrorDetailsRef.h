// Holders of the object an engine's dictionary service hands back with a refused
// user-dictionary entry: which field was refused, which inflection, the free text, and (for
// the engines that word it themselves) the whole message in a named interface language.
// Every call throws its failing HRESULT, and E_NOINTERFACE when nothing is held.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <string>
#include <string_view>

namespace client {

class UDValidationErrorDetailsRef {
public:
    UDValidationErrorDetailsRef() = default;
    explicit UDValidationErrorDetailsRef(IUDValidationErrorDetails* details) : details_(details) {}

    // The details object of an error argument: a VT_DISPATCH object asked for the interface,
    // a VT_UNKNOWN one asked for IDispatch first; nothing for any other value, a null object
    // or a refused question.
    static UDValidationErrorDetailsRef FromVariant(const VARIANT& value);

    explicit operator bool() const { return static_cast<bool>(details_); }

    LONG GetFieldCode() const;
    std::u16string GetWhichInflection() const;
    std::u16string GetMiscData() const;

private:
    com::ComPtr<IUDValidationErrorDetails> details_;
};

class UDValidationErrorDetails2Ref {
public:
    UDValidationErrorDetails2Ref() = default;
    explicit UDValidationErrorDetails2Ref(IUDValidationErrorDetails2* details) : details_(details) {}

    // The object of a VT_DISPATCH argument when it words its own message; nothing otherwise.
    static UDValidationErrorDetails2Ref FromVariant(const VARIANT& value);

    explicit operator bool() const { return static_cast<bool>(details_); }

    // The message in the interface language named "English", "Japanese" or "Spanish".
    std::u16string GetUILanguageMessage(std::u16string_view language) const;

private:
    com::ComPtr<IUDValidationErrorDetails2> details_;
};

} // namespace client
