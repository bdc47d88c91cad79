/*
 * Builds each array in the same steps: MakeVector creates it and locks its data, the caller fills
 * the elements, and Hand unlocks it and puts it in the VARIANT. The VARIANT gets its type only in
 * that last step, so a failure before it leaves VT_EMPTY. From then on the array belongs to
 * whoever clears the VARIANT.
 */
#include "termextract/server/ResultArrays.h"

#include "platform/com/SafeArray.h"

#include <cstring>

namespace termextract {

namespace {

// A new vector of `count` elements of `type`, accessed; null when memory ran out.
template <class Element>
SAFEARRAY* MakeVector(VARTYPE type, std::size_t count, Element** data)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
    if (array == nullptr)
        return nullptr;
    if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(data)))) {
        SafeArrayDestroy(array);
        return nullptr;
    }
    return array;
}

void Hand(SAFEARRAY* array, VARTYPE elementType, VARIANT* value)
{
    // Ends the access begun in MakeVector; an array still locked could not be destroyed when the
    // VARIANT is cleared.
    SafeArrayUnaccessData(array);
    value->vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
    value->parray = array;
}

} // namespace

HRESULT IntegersToVariantArray(const std::vector<int>& numbers, VARIANT* value)
{
    VariantInit(value);
    LONG* data = nullptr;
    SAFEARRAY* array = MakeVector(VT_I4, numbers.size(), &data);
    if (array == nullptr)
        return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        data[i] = numbers[i];
    Hand(array, VT_I4, value);
    return S_OK;
}

HRESULT ObjectsToVariantArray(const std::vector<com::ComPtr<IDispatch>>& objects, VARIANT* value)
{
    VariantInit(value);
    IDispatch** data = nullptr;
    SAFEARRAY* array = MakeVector(VT_DISPATCH, objects.size(), &data);
    if (array == nullptr)
        return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        data[i] = objects[i].Get();
        // Destroying the array releases each element, so each needs a reference beside the
        // vector's own; null elements stay null.
        if (data[i] != nullptr)
            data[i]->AddRef();
    }
    Hand(array, VT_DISPATCH, value);
    return S_OK;
}

} // namespace termextract
