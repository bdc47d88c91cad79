/*
 * Turns a client's VARIANT into a list of object pointers in stages. The array is unwrapped and
 * its shape checked, then its element type is compared with the one the VARIANT claims, and only
 * then is its data read through a typed view. Failures leave as thrown HRESULT values, which the
 * caller has to catch.
 */
#include "engine/framework/ExchangeEntryArray.h"

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"

namespace framework {

namespace {

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

SAFEARRAY* ArrayOf(const VARIANT& value)
{
    if ((value.vt & VT_ARRAY) == 0)
        throw E_INVALIDARG;
    SAFEARRAY* array = nullptr;
    if ((value.vt & VT_BYREF) != 0) {
        if (value.pparray == nullptr)
            throw E_INVALIDARG;
        array = *value.pparray;
    } else {
        array = value.parray;
    }
    if (array == nullptr || SafeArrayGetDim(array) != 1)
        throw E_INVALIDARG;
    return array;
}

// The whole vt is compared, so an element that also carries VT_BYREF, whose union holds a pointer
// to a pointer, gives null instead of being misread.
IUnknown* ObjectOfElement(const VARIANT& element)
{
    if (element.vt == VT_DISPATCH)
        return element.pdispVal;
    if (element.vt == VT_UNKNOWN)
        return element.punkVal;
    return nullptr;
}

template <class T, class Convert>
std::vector<com::ComPtr<IUnknown>> ReadObjects(SAFEARRAY* array, Convert&& convert)
{
    com::SafeArrayData<T> data(array);
    if (!data.Valid())
        throw E_INVALIDARG;
    std::vector<com::ComPtr<IUnknown>> objects;
    objects.reserve(data.Elements().size());
    for (const T& element : data.Elements())
        objects.emplace_back(convert(element));
    return objects;
}

} // namespace

std::vector<com::ComPtr<IUnknown>> EntryObjectsOfArray(const VARIANT& value)
{
    SAFEARRAY* array = ArrayOf(value);
    VARTYPE type = VT_EMPTY;
    ThrowIfFailed(SafeArrayGetVartype(array, &type));
    // A value tagged VT_ARRAY | VT_VARIANT around an array of VT_DISPATCH is refused here.
    if (type != (value.vt & VT_TYPEMASK))
        throw E_INVALIDARG;
    LONG lower = 0;
    LONG upper = -1;
    ThrowIfFailed(SafeArrayGetLBound(array, 1, &lower));
    ThrowIfFailed(SafeArrayGetUBound(array, 1, &upper));
    // An array without elements has bounds such as 0 and -1, and gives an empty list.
    if (upper < lower)
        return {};
    switch (type) {
    case VT_DISPATCH:
        return ReadObjects<IDispatch*>(array, [](IDispatch* object) { return static_cast<IUnknown*>(object); });
    case VT_UNKNOWN:
        return ReadObjects<IUnknown*>(array, [](IUnknown* object) { return object; });
    case VT_VARIANT:
        return ReadObjects<VARIANT>(array, [](const VARIANT& element) { return ObjectOfElement(element); });
    default:
        throw E_INVALIDARG;
    }
}

} // namespace framework
