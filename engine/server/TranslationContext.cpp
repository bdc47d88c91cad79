/*
 * Serves the stored strings by count and index; they are const once the object is made, so both
 * calls read them without a lock.
 */
#include "engine/server/TranslationContext.h"

#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"

namespace server {

HRESULT TranslationContext::GetStringCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<UINT>(strings_.size());
    return S_OK;
}

HRESULT TranslationContext::GetString(UINT idx, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    // With two strings, 0 and 1 pass and 2 is refused.
    if (idx >= strings_.size())
        return E_INVALIDARG;
    return EngineMethod([&] { *value = com::Bstr(strings_[idx]).Detach(); });
}

} // namespace server
