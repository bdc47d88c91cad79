/*
 * Turns UTF-16 texts into the BSTR and VARIANT results of COM methods, and throws an HRESULT when
 * it cannot.
 */
#include "engine/jaen/dictservice/ServiceValues.h"

#include "platform/com/VariantArray.h"

namespace jaen {

void PutText(std::u16string_view text, BSTR* result)
{
    if (result == nullptr)
        throw E_POINTER;
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still gives a real BSTR of length 0, so null here means only a failed
    // allocation.
    if (*result == nullptr)
        throw E_OUTOFMEMORY;
}

void PutTexts(std::span<const std::u16string> texts, VARIANT* result)
{
    if (result == nullptr)
        throw E_POINTER;
    VariantInit(result);
    const HRESULT hr = com::MakeVariantArray(texts, VT_BSTR, result);
    if (FAILED(hr)) {
        VariantInit(result);
        throw hr;
    }
}

} // namespace jaen
