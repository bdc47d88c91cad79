/*
 * Reads the details object out of the VARIANT of an engine's error report. FromVariant queries the
 * object it carries and returns an empty holder when there is none, so callers test the holder
 * before reading. The getters go through Checked, then ThrowIfFailed, and copy the answered BSTR
 * into a string of their own.
 */
#include "client/engine/UDValidationErrorDetailsRef.h"

#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"

namespace client {

namespace {

// A null object and a refused query end alike, as an empty pointer; the caller cannot tell which
// it was.
template <class Interface>
com::ComPtr<Interface> Ask(IUnknown* object, REFIID riid)
{
    com::ComPtr<Interface> answer;
    if (object == nullptr || FAILED(object->QueryInterface(riid, answer.ReleaseAndGetVoidAddress())))
        answer.Reset();
    return answer;
}

// Throws a bare HRESULT, so one catch (HRESULT) covers an empty holder.
template <class Held>
Held* Checked(const com::ComPtr<Held>& held)
{
    if (!held)
        throw E_NOINTERFACE;
    return held.Get();
}

} // namespace

// The type must match exactly: VT_DISPATCH combined with VT_BYREF gives an empty holder.
UDValidationErrorDetailsRef UDValidationErrorDetailsRef::FromVariant(const VARIANT& value)
{
    if (value.vt == VT_DISPATCH)
        return UDValidationErrorDetailsRef(
            Ask<IUDValidationErrorDetails>(value.pdispVal, IID_IUDValidationErrorDetails).Get());
    if (value.vt == VT_UNKNOWN) {
        const auto dispatch = Ask<IDispatch>(value.punkVal, IID_IDispatch);
        return UDValidationErrorDetailsRef(
            Ask<IUDValidationErrorDetails>(dispatch.Get(), IID_IUDValidationErrorDetails).Get());
    }
    return {};
}

LONG UDValidationErrorDetailsRef::GetFieldCode() const
{
    LONG code = 0;
    ThrowIfFailed(Checked(details_)->get_FieldCode(&code));
    return code;
}

std::u16string UDValidationErrorDetailsRef::GetWhichInflection() const
{
    com::Bstr name;
    ThrowIfFailed(Checked(details_)->get_WhichInflection(name.ReleaseAndGetAddressOf()));
    return name.String();
}

std::u16string UDValidationErrorDetailsRef::GetMiscData() const
{
    com::Bstr text;
    ThrowIfFailed(Checked(details_)->get_MiscData(text.ReleaseAndGetAddressOf()));
    return text.String();
}

// Unlike the other holder, this one turns a VT_UNKNOWN argument away unasked.
UDValidationErrorDetails2Ref UDValidationErrorDetails2Ref::FromVariant(const VARIANT& value)
{
    if (value.vt != VT_DISPATCH)
        return {};
    return UDValidationErrorDetails2Ref(
        Ask<IUDValidationErrorDetails2>(value.pdispVal, IID_IUDValidationErrorDetails2).Get());
}

std::u16string UDValidationErrorDetails2Ref::GetUILanguageMessage(std::u16string_view language) const
{
    const com::Bstr name(language);
    com::Bstr message;
    ThrowIfFailed(Checked(details_)->get_UILanguageMessage(name.Get(), message.ReleaseAndGetAddressOf()));
    return message.String();
}

} // namespace client
