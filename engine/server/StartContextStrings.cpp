/*
 * Asks the start context for its string-array interface and copies the strings out by index,
 * answering a failure with an empty list instead of an error.
 */
#include "engine/server/StartContextStrings.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

namespace server {

std::vector<std::u16string> StartContextStrings(IDispatch* startContext)
{
    std::vector<std::u16string> strings;
    com::ComPtr<IStringArrayTranslationContext> context;
    if (startContext == nullptr ||
        FAILED(startContext->QueryInterface(IID_IStringArrayTranslationContext, context.ReleaseAndGetVoidAddress())))
        return strings;
    UINT count = 0;
    if (FAILED(context->GetStringCount(&count)))
        return strings;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        // A failure partway drops the strings already read, so the caller gets the whole list or
        // nothing.
        if (FAILED(context->GetString(i, value.ReleaseAndGetAddressOf())))
            return {};
        strings.push_back(value.String());
    }
    return strings;
}

} // namespace server
