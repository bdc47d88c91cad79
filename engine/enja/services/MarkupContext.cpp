/*
 * Takes the strings a client carried over from earlier text and computes the markup state after
 * the next piece. InitialContextStrings supplies the `initial` argument of MarkupContextStrings,
 * whose result has the same form and can serve as the following piece's start.
 */
#include "engine/enja/services/MarkupContext.h"

#include "engine/enja/front/SGMLStateChain.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

namespace enja {

std::vector<std::u16string> InitialContextStrings(IDispatch* initialContext)
{
    std::vector<std::u16string> strings;
    com::ComPtr<IStringArrayTranslationContext> context;
    // A context without this interface counts as no context, whereas a failure after this point is
    // thrown.
    if (initialContext == nullptr ||
        FAILED(initialContext->QueryInterface(IID_IStringArrayTranslationContext, context.ReleaseAndGetVoidAddress())))
        return strings;
    UINT count = 0;
    HRESULT hr = context->GetStringCount(&count);
    if (FAILED(hr))
        throw hr;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        hr = context->GetString(i, value.ReleaseAndGetAddressOf());
        // Throwing discards the strings read so far, so a caller never works with a partial
        // context.
        if (FAILED(hr))
            throw hr;
        strings.push_back(value.String());
    }
    return strings;
}

std::vector<std::u16string> MarkupContextStrings(framework::Producer& source, const DocumentReading& reading,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial)
{
    // HTML is tested first, so it wins when both flags are set, and the scheme URL is then not
    // used.
    if (reading.html)
        return ComputeMarkupStateHTML(&source, reading.settings, errors, initial);
    if (reading.sgml)
        return ComputeMarkupStateSGML(&source, reading.settings, reading.schemeURL, errors, initial);
    return {};
}

} // namespace enja
