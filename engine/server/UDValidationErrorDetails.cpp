/*
 * Builds a details object for a refused entry, fills it through its own setters and sends it as
 * the first argument of the client's LogError. The details object guards its fields, and in the
 * second form its messages, with one mutex, since the client may read it from another thread. The
 * reporter looks up the client's error interface once, in its constructor, and both report methods
 * return at once when there is none. A failing setter throws before the send, so a half-filled
 * object is not reported.
 */
#include "engine/server/UDValidationErrorDetails.h"

#include "common/services/ThrowIfFailed.h"
#include "platform/com/Variant.h"

namespace server {

namespace {

// The caller owns the BSTR. An empty field comes out as an allocated empty string, not as null.
HRESULT CopyOut(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// A null BSTR counts as an empty string by convention. SysStringLen reads the stored length, so
// embedded null characters survive.
std::u16string_view TextOf(BSTR value)
{
    return value == nullptr ? std::u16string_view() : std::u16string_view(value, SysStringLen(value));
}

} // namespace

HRESULT UDValidationErrorFields::GetText(const com::Bstr& field, BSTR* value)
{
    const std::lock_guard lock(lock_);
    return CopyOut(field.View(), value);
}

HRESULT UDValidationErrorFields::SetText(com::Bstr& field, BSTR value)
{
    // Copied before the lock is taken. After the swap this variable holds the old text, and as it
    // is declared before the guard it is destroyed after the unlock, so no memory is allocated or
    // freed under the lock.
    com::Bstr copy(TextOf(value));
    const std::lock_guard lock(lock_);
    std::swap(field, copy);
    return S_OK;
}

HRESULT UDValidationErrorFields::GetFieldCode(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    const std::lock_guard lock(lock_);
    *value = fieldCode_;
    return S_OK;
}

HRESULT UDValidationErrorFields::SetFieldCode(LONG value)
{
    const std::lock_guard lock(lock_);
    fieldCode_ = value;
    return S_OK;
}

HRESULT UDValidationErrorFields::GetWhichEntry(IDispatch** value)
{
    // The lock spans the copy so that a setter cannot replace and release the entry while it is
    // being handed out.
    const std::lock_guard lock(lock_);
    return whichEntry_.CopyTo(value);
}

HRESULT UDValidationErrorFields::SetWhichEntry(IDispatch* value)
{
    // The declaration order matters: the old entry is released only after the unlock. Its release
    // may run the client's code, which could call back into this object and deadlock on the mutex,
    // as std::mutex is not recursive.
    com::ComPtr<IDispatch> held(value);
    const std::lock_guard lock(lock_);
    std::swap(whichEntry_, held);
    return S_OK;
}

HRESULT MySimpleUDValidationErrorDetails2::get_UILanguageMessage(BSTR UILanguage, BSTR* message)
{
    const std::lock_guard lock(lock_);
    auto found = messages_.find(std::u16string(TextOf(UILanguage)));
    // With "English" and "Japanese" stored, "French" reads the English text, and so does
    // "japanese", because case counts.
    if (found == messages_.end())
        found = messages_.find(u"English");
    // The view points into the map, so the copy must be finished before the lock is released.
    return CopyOut(found == messages_.end() ? std::u16string_view() : found->second, message);
}

HRESULT MySimpleUDValidationErrorDetails2::put_UILanguageMessage(BSTR UILanguage, BSTR message)
{
    // Both strings are built before the lock, which then covers only the change to the map.
    std::u16string language(TextOf(UILanguage));
    std::u16string text(TextOf(message));
    const std::lock_guard lock(lock_);
    messages_.insert_or_assign(std::move(language), std::move(text));
    return S_OK;
}

IUDTranslationErrorHelper::IUDTranslationErrorHelper(IUnknown* errorInterface)
{
    // The result needs no check: a failed query leaves error_ null, which is what the report
    // methods test.
    if (errorInterface != nullptr)
        errorInterface->QueryInterface(IID_ITranslationError, error_.ReleaseAndGetVoidAddress());
}

// A template because the two details classes implement different interfaces that share these
// setter names. The setters copy the texts, so each temporary BSTR may end with its statement.
template <class Details>
void IUDTranslationErrorHelper::Fill(Details& details, LONG fieldCode, std::u16string_view inflection,
                                     std::u16string_view misc, IDispatch* entry)
{
    client::ThrowIfFailed(details.put_FieldCode(fieldCode));
    client::ThrowIfFailed(details.put_WhichInflection(com::Bstr(inflection).Get()));
    client::ThrowIfFailed(details.put_MiscData(com::Bstr(misc).Get()));
    client::ThrowIfFailed(details.put_WhichEntry(entry));
}

// Needs a non-null error_, which both callers check first. The three unused arguments are passed
// as one empty VARIANT.
void IUDTranslationErrorHelper::Send(LONG severity, LONG errorCode, IDispatch* details, std::u16string_view message)
{
    com::Variant argument(details);
    com::Variant none;
    client::ThrowIfFailed(error_->LogError(severity, errorCode, *argument.Get(), *none.Get(), *none.Get(),
                                           *none.Get(), com::Bstr(message).Get()));
}

void IUDTranslationErrorHelper::LogUDValidationError(LONG severity, LONG errorCode, LONG fieldCode,
                                                     std::u16string_view inflection, std::u16string_view misc,
                                                     IDispatch* entry, std::u16string_view message)
{
    if (!error_)
        return;
    auto details = MySimpleUDValidationErrorDetails::Create();
    Fill(*details, fieldCode, inflection, misc, entry);
    Send(severity, errorCode, static_cast<IDispatch*>(details.Get()), message);
}

void IUDTranslationErrorHelper::LogUDValidationError2(LONG severity, LONG errorCode, LONG fieldCode,
                                                      std::u16string_view inflection, std::u16string_view misc,
                                                      IDispatch* entry, const UILanguageMessageList& messages)
{
    if (!error_)
        return;
    auto details = MySimpleUDValidationErrorDetails2::Create();
    Fill(*details, fieldCode, inflection, misc, entry);
    // A language listed twice keeps its later message, since the setter replaces the earlier one.
    for (const auto& [language, message] : messages)
        client::ThrowIfFailed(details->put_UILanguageMessage(com::Bstr(language).Get(), com::Bstr(message).Get()));
    Send(severity, errorCode, static_cast<IDispatch*>(details.Get()), u"");
}

} // namespace server
