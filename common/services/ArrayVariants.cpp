/*
 * Both builders reject a null `out` with E_POINTER and set it to VT_EMPTY before they start on the
 * array.
 */
#include "common/services/ArrayVariants.h"
#include "common/services/ThrowIfFailed.h"

#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"

#include <algorithm>

namespace client {

void MakeUI4ArrayVariant(std::span<const std::uint32_t> values, VARIANT* out)
{
    if (out == nullptr)
        throw E_POINTER;
    VariantInit(out);
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(values.size()));
    if (array == nullptr)
        throw E_OUTOFMEMORY;
    void* data = nullptr;
    const HRESULT hr = SafeArrayAccessData(array, &data);
    if (FAILED(hr)) {
        // Nothing owns the array yet, so it is destroyed here before the throw.
        SafeArrayDestroy(array);
        throw hr;
    }
    std::copy(values.begin(), values.end(), static_cast<std::uint32_t*>(data));
    SafeArrayUnaccessData(array);
    // Set only once the elements are filled; from here the VARIANT owns the array and VariantClear
    // frees it.
    out->vt = VT_ARRAY | VT_UI4;
    out->parray = array;
}

void MakeBSTRArrayVariant(std::span<const std::u16string> strings, VARIANT* out)
{
    if (out == nullptr)
        throw E_POINTER;
    VariantInit(out);
    ThrowIfFailed(com::MakeVariantArray(strings, VT_BSTR, out));
}

} // namespace client
