/*
 * Frees, copies and dereferences VARIANTs according to their tag, and builds the constructors of
 * the owning wrapper on top of that. The tag is checked before the union is read, because it
 * decides which member is valid and whether anything is owned. Both copy functions finish the new
 * value in a local, then clear the target and assign last, so a copy that fails is never half
 * written. VariantClear does the releasing, for a target about to be replaced as well as for a
 * finished copy that cannot be delivered.
 */
#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

#include <new>

namespace com {

// The 64-bit, pointer and record tags of VARENUM are not listed, so a value tagged VT_I8 is
// refused by clearing, copying and conversion alike.
bool IsKnownValueType(VARTYPE type)
{
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_ERROR:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_VARIANT:
        return true;
    default:
        return false;
    }
}

} // namespace com

namespace {

// VT_VARIANT is known only behind VT_BYREF or as an array's element type.
bool IsValidVariantType(VARTYPE type)
{
    // Flags and base type are checked apart. 0x1003 has the base VT_I4 but is refused, because bit
    // 0x1000 belongs neither to the type mask nor to a known flag.
    const VARTYPE base = type & VT_TYPEMASK;
    if ((type & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0 || !com::IsKnownValueType(base))
        return false;
    if (base == VT_VARIANT)
        return (type & (VT_BYREF | VT_ARRAY)) != 0;
    if (base == VT_EMPTY || base == VT_NULL)
        return (type & (VT_BYREF | VT_ARRAY)) == 0;
    return true;
}

// Copies the value `source` points at into `target`, which is empty.
HRESULT CopyReferencedValue(VARIANT* target, const VARIANT& source)
{
    // Only VT_BYREF is removed, so a referenced VT_ARRAY | VT_VARIANT differs from VT_VARIANT here
    // and is copied as an array.
    const VARTYPE base = source.vt & ~VT_BYREF;
    if (source.byref == nullptr)
        return E_INVALIDARG;
    // The VARIANT pointed at may itself be VT_BYREF; going back through VariantCopyInd follows the
    // chain down to a real value.
    if (base == VT_VARIANT)
        return VariantCopyInd(target, source.pvarVal);
    VARIANT value{};
    value.vt = base;
    if ((base & VT_ARRAY) != 0) {
        HRESULT hr = SafeArrayCopy(*source.pparray, &value.parray);
        if (FAILED(hr))
            return hr;
    } else {
        switch (base) {
        case VT_I1: value.cVal = *source.pcVal; break;
        case VT_I2: value.iVal = *source.piVal; break;
        case VT_I4: value.lVal = *source.plVal; break;
        case VT_UI1: value.bVal = *source.pbVal; break;
        case VT_UI2: value.uiVal = *source.puiVal; break;
        case VT_UI4: value.ulVal = *source.pulVal; break;
        case VT_INT: value.intVal = *source.pintVal; break;
        case VT_UINT: value.uintVal = *source.puintVal; break;
        case VT_R4: value.fltVal = *source.pfltVal; break;
        case VT_R8: value.dblVal = *source.pdblVal; break;
        case VT_BOOL: value.boolVal = *source.pboolVal; break;
        case VT_ERROR: value.scode = *source.pscode; break;
        case VT_BSTR:
            value.bstrVal = *source.pbstrVal == nullptr ? nullptr
                                                        : SysAllocStringLen(*source.pbstrVal, SysStringLen(*source.pbstrVal));
            // A null string stays null and counts as success; only a null result for a non-null
            // source means that memory ran out.
            if (*source.pbstrVal != nullptr && value.bstrVal == nullptr)
                return E_OUTOFMEMORY;
            break;
        case VT_UNKNOWN:
            value.punkVal = *source.ppunkVal;
            if (value.punkVal != nullptr)
                value.punkVal->AddRef();
            break;
        case VT_DISPATCH:
            value.pdispVal = *source.ppdispVal;
            if (value.pdispVal != nullptr)
                value.pdispVal->AddRef();
            break;
        default: return DISP_E_BADVARTYPE;
        }
    }
    *target = value;
    return S_OK;
}

} // namespace

void VariantInit(VARIANTARG* value)
{
    // Nothing is released here, so a value that still owns something must go through VariantClear
    // instead.
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    if (!IsValidVariantType(value->vt))
        return DISP_E_BADVARTYPE;
    // With VT_BYREF the pointer is borrowed, so only the tag is reset.
    if ((value->vt & VT_BYREF) == 0) {
        if ((value->vt & VT_ARRAY) != 0) {
            // A failed destroy returns before the tag changes, so the value still owns its array
            // and can be cleared again later.
            HRESULT hr = SafeArrayDestroy(value->parray);
            if (FAILED(hr))
                return hr;
        } else if (value->vt == VT_BSTR) {
            SysFreeString(value->bstrVal);
        } else if (value->vt == VT_UNKNOWN && value->punkVal != nullptr) {
            value->punkVal->Release();
        } else if (value->vt == VT_DISPATCH && value->pdispVal != nullptr) {
            value->pdispVal->Release();
        }
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source)
{
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    // Copying a value onto itself stops here, before any duplicate is made or the target cleared.
    if (target == source)
        return S_OK;
    if (!IsValidVariantType(source->vt))
        return DISP_E_BADVARTYPE;
    // The bitwise copy already serves scalars, null pointers and VT_BYREF values; the branches
    // below replace or add a reference to what must be owned separately.
    VARIANT copy = *source;
    if ((source->vt & VT_BYREF) == 0) {
        if ((source->vt & VT_ARRAY) != 0) {
            if (source->parray != nullptr) {
                HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
                if (FAILED(hr))
                    return hr;
            }
        } else if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (copy.bstrVal == nullptr)
                return E_OUTOFMEMORY;
        } else if (source->vt == VT_UNKNOWN && source->punkVal != nullptr) {
            source->punkVal->AddRef();
        } else if (source->vt == VT_DISPATCH && source->pdispVal != nullptr) {
            source->pdispVal->AddRef();
        }
    }
    // The target is cleared only once the copy owns its contents, since the source may live inside
    // what the target holds, such as an element of its array.
    HRESULT hr = VariantClear(target);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *target = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANTARG* source)
{
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    if ((source->vt & VT_BYREF) == 0)
        return VariantCopy(target, source);
    if (!IsValidVariantType(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy{};
    HRESULT hr = CopyReferencedValue(&copy, *source);
    if (FAILED(hr))
        return hr;
    hr = VariantClear(target);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *target = copy;
    return S_OK;
}

namespace com {

Variant::Variant(LONG number) : Variant()
{
    value_.vt = VT_I4;
    value_.lVal = number;
}

Variant::Variant(std::u16string_view text) : Variant()
{
    value_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // The tag is still VT_EMPTY when this throws, so the destructor, which runs because the
    // delegated constructor has finished, finds nothing to free.
    if (value_.bstrVal == nullptr)
        throw std::bad_alloc();
    value_.vt = VT_BSTR;
}

Variant::Variant(IDispatch* object) : Variant()
{
    value_.vt = VT_DISPATCH;
    value_.pdispVal = object;
    if (object != nullptr)
        object->AddRef();
}

Variant::Variant(const Variant& other) : Variant()
{
    // VariantCopy clears its target first, which works here because the delegated constructor has
    // already zeroed value_.
    HRESULT hr = VariantCopy(&value_, &other.value_);
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
}

} // namespace com
