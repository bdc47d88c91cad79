#include "engine/enja/dictservice/UDValidationErrorDetails.h"

#include "engine/enja/userdict/UDFileRefs.h"
#include "platform/com/Variant.h"
#include "platform/text/Conversion.h"

namespace enja {

namespace {

HRESULT CopyOut(const com::Bstr& text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.View().data(), text.Length());
    return *out == nullptr && text.Length() != 0 ? E_OUTOFMEMORY : S_OK;
}

} // namespace

HRESULT MySimpleUDValidationErrorDetails::GetText(const com::Bstr& field, BSTR* value)
{
    std::lock_guard lock(lock_);
    return CopyOut(field, value);
}

HRESULT MySimpleUDValidationErrorDetails::SetText(com::Bstr& field, BSTR value)
{
    std::lock_guard lock(lock_);
    field = com::Bstr(std::u16string_view(value ? value : u"", SysStringLen(value)));
    return S_OK;
}

HRESULT MySimpleUDValidationErrorDetails::get_FieldCode(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    *value = fieldCode_;
    return S_OK;
}

HRESULT MySimpleUDValidationErrorDetails::put_FieldCode(LONG value)
{
    std::lock_guard lock(lock_);
    fieldCode_ = value;
    return S_OK;
}

HRESULT MySimpleUDValidationErrorDetails::get_WhichInflection(BSTR* value) { return GetText(whichInflection_, value); }
HRESULT MySimpleUDValidationErrorDetails::put_WhichInflection(BSTR value) { return SetText(whichInflection_, value); }

HRESULT MySimpleUDValidationErrorDetails::get_MiscData(BSTR* value) { return GetText(miscData_, value); }
HRESULT MySimpleUDValidationErrorDetails::put_MiscData(BSTR value) { return SetText(miscData_, value); }

HRESULT MySimpleUDValidationErrorDetails::get_WhichEntry(IDispatch** value)
{
    std::lock_guard lock(lock_);
    return whichEntry_.CopyTo(value);
}

HRESULT MySimpleUDValidationErrorDetails::put_WhichEntry(IDispatch* value)
{
    com::ComPtr<IDispatch> held(value);
    std::lock_guard lock(lock_);
    std::swap(whichEntry_, held);
    return S_OK;
}

IUDTranslationErrorHelper::IUDTranslationErrorHelper(IUnknown* errorInterface)
{
    if (errorInterface != nullptr)
        errorInterface->QueryInterface(IID_ITranslationError, error_.ReleaseAndGetVoidAddress());
}

void IUDTranslationErrorHelper::LogUDValidationError(LONG severity, LONG errorCode, LONG fieldCode,
                                                     std::u16string_view inflection, std::u16string_view misc,
                                                     IDispatch* entry, std::u16string_view message)
{
    if (!error_)
        return;
    auto details = MySimpleUDValidationErrorDetails::Create();
    ThrowIfFailed(details->put_FieldCode(fieldCode));
    ThrowIfFailed(details->put_MiscData(com::Bstr(misc).Get()));
    ThrowIfFailed(details->put_WhichInflection(com::Bstr(inflection).Get()));
    ThrowIfFailed(details->put_WhichEntry(entry));
    com::Variant argument(static_cast<IDispatch*>(details.Get()));
    com::Variant none;
    ThrowIfFailed(error_->LogError(severity, errorCode, *argument.Get(), *none.Get(), *none.Get(), *none.Get(),
                                   com::Bstr(message).Get()));
}

ErrorCallback::Mapping ErrorCallback::MapErrorType(int type)
{
    LONG severity = type == 24 || type == 25 ? 2 : 3;
    if (type >= 1 && type <= 3)
        return {100 + type, type, severity};
    if (type >= 4 && type <= 12)
        return {101 + type, type, severity};
    if (type >= 13 && type <= 20)
        return {101 + type, 0, severity};
    if (type == 21)
        return {104, 0, severity};
    if (type == 22 || type == 23)
        return {100 + type, 0, severity};
    if (type == 24 || type == 25)
        return {127 + type, 0, severity};
    if (type == 26)
        return {154, 0, severity};
    if (type == 27)
        return {153, 0, severity};
    return {9999, 0, severity};
}

void ErrorCallback::ReportError(int, int error, int, const char* text)
{
    if (!helper_.HasErrorInterface())
        return;
    Mapping mapping = MapErrorType(error);
    std::u16string misc = text ? text::ToUtf16(text) : std::u16string();
    helper_.LogUDValidationError(mapping.severity, mapping.errorCode, mapping.fieldCode, u"", misc, entry_, u"");
}

} // namespace enja
