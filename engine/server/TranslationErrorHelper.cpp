/*
 * Turns one error event into a LogError call on the client's error object and, once that has
 * succeeded, leaves the same text as the thread's error information. The arguments are first
 * copied into plain VARIANTs, and that one set serves both the composed summary and the call. A
 * failing client call is thrown, while a failure to set the thread's error information is dropped.
 */
#include "engine/server/TranslationErrorHelper.h"

#include "common/services/StringConversion.h"
#include "engine/server/EngineErrorText.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

namespace server {

namespace {

// A copy of each argument; one that cannot be copied becomes VT_ERROR with the failure.
std::array<VARIANT, 4> CopyOf(const ITranslationErrorHelper::Arguments& arguments)
{
    // The braces make each element VT_EMPTY; VariantCopy clears its destination first and would
    // otherwise try to free garbage.
    std::array<VARIANT, 4> copies{};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const HRESULT hr = VariantCopy(&copies[i], arguments[i].Get());
        if (FAILED(hr)) {
            copies[i] = VARIANT{};
            copies[i].vt = VT_ERROR;
            copies[i].scode = hr;
        }
    }
    return copies;
}

void Clear(std::array<VARIANT, 4>& values)
{
    for (VARIANT& value : values)
        VariantClear(&value);
}

// Best effort: the client already has its report by now, so a failure here ends quietly.
void SetThreadErrorInfo(const com::Bstr& description)
{
    com::ComPtr<ICreateErrorInfo> created;
    if (FAILED(CreateErrorInfo(created.ReleaseAndGetAddressOf())))
        return;
    created->SetDescription(description.Get());
    com::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(created.As(&info)))
        SetErrorInfo(0, info.Get());
}

} // namespace

ITranslationErrorHelper::ITranslationErrorHelper(IDispatch* errorInterface) : errorInterface_(errorInterface) {}

void ITranslationErrorHelper::LogError(LONG severity, LONG code, const Arguments& arguments,
                                       const std::optional<std::u16string>& summary)
{
    if (errorInterface_ == nullptr)
        return;
    com::ComPtr<ITranslationError> client;
    const HRESULT queried = errorInterface_.As(&client);
    // Unlike a null object, one that is present but lacks ITranslationError is a failure.
    if (FAILED(queried))
        throw queried;
    std::array<VARIANT, 4> copies = CopyOf(arguments);
    try {
        // Stays empty when no summary is given and none is to be composed. A given summary wins
        // even if it is empty.
        com::Bstr text(u"");
        if (summary)
            text = com::Bstr(*summary);
        else if (ComposesSummary())
            text = com::Bstr(client::NarrowToWideString(EngineErrorText(code, copies)));
        const HRESULT hr = client->LogError(severity, code, copies[0], copies[1], copies[2], copies[3], text.Get());
        if (FAILED(hr))
            throw hr;
        // Comes after the check of the call, so a report that failed sets no error information
        // here.
        if (SetsErrorInfo())
            SetThreadErrorInfo(text);
    } catch (...) {
        // VARIANT has no destructor, so the copies must be cleared by hand on this way out as well
        // as on the normal one.
        Clear(copies);
        throw;
    }
    Clear(copies);
}

void ITranslationErrorHelper::LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument)
{
    Arguments arguments;
    if (!argument.empty())
        arguments[0] = com::Variant(argument);
    // The array selects the other overload; with no summary passed, ComposesSummary decides
    // whether one is made.
    LogError(severity, errorCode, arguments);
}

} // namespace server
