/*
 * Builds, copies, reads, writes and frees arrays whose elements may own strings, VARIANTs or
 * interface references. SafeArrayCreate fixes the element type, size and bounds, and the later
 * calls trust those fields without checking them again. CopyElement and ClearElement alone know
 * what an element owns: copying, reading, storing and destroying go through them, switching on the
 * array's `vt`. Single elements are found by SafeArrayPtrOfIndex, which turns an index vector into
 * an address. The lock count does one thing here: it makes SafeArrayDestroy refuse.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/Dispatch.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Element size and feature flag of each element type an array may hold, 0 when none.
ULONG ElementSize(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_R8: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// The flags only describe the array to its users; the code here picks its copying and freeing by
// `vt`.
USHORT FeaturesOf(VARTYPE type)
{
    switch (type) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    default: return FADF_HAVEVARTYPE;
    }
}

// The product of the counts: bounds of 3 and 4 give 12, and a zero in either dimension gives 0. It
// cannot overflow, because SafeArrayCreate refused such bounds.
std::size_t ElementCount(const SAFEARRAY& array)
{
    std::size_t count = 1;
    for (USHORT d = 0; d < array.cDims; ++d)
        count *= array.rgsabound[d].cElements;
    return count;
}

// Frees what element `element` owns and zeroes it.
void ClearElement(VARTYPE type, void* element)
{
    switch (type) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (IUnknown* object = *static_cast<IUnknown**>(element))
            object->Release();
        break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
    }
}

// Copies one element's value from `source` into the zeroed `target`.
HRESULT CopyElement(VARTYPE type, ULONG size, const void* source, void* target)
{
    switch (type) {
    case VT_BSTR: {
        BSTR text = *static_cast<const BSTR*>(source);
        // The target is already zeroed, so a null string is copied by leaving it alone.
        if (text == nullptr)
            return S_OK;
        // The length comes from the BSTR itself, so characters after an embedded null are copied
        // too.
        BSTR copy = SysAllocStringLen(text, SysStringLen(text));
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(target) = copy;
        return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
        IUnknown* object = *static_cast<IUnknown* const*>(source);
        if (object != nullptr)
            object->AddRef();
        *static_cast<IUnknown**>(target) = object;
        return S_OK;
    }
    case VT_VARIANT:
        // VariantCopy clears its destination first, so that must be a valid empty VARIANT.
        VariantInit(static_cast<VARIANT*>(target));
        return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    default:
        std::memcpy(target, source, size);
        return S_OK;
    }
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE elementType, UINT dimensions, const SAFEARRAYBOUND* bounds)
{
    const ULONG size = ElementSize(elementType);
    if (size == 0 || dimensions < 1 || dimensions > kSafeArrayMaxDimensions || bounds == nullptr)
        return nullptr;
    std::size_t count = 1;
    for (UINT d = 0; d < dimensions; ++d) {
        // Dividing the limit keeps the test itself from overflowing, and the zero check keeps it
        // from dividing by zero. For VT_I4 with bounds 3 and 4, `count` goes 1, 3, 12, which is 48
        // bytes.
        if (bounds[d].cElements != 0 && count > std::numeric_limits<std::size_t>::max() / size / bounds[d].cElements)
            return nullptr;
        count *= bounds[d].cElements;
    }
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (array == nullptr)
        return nullptr;
    // An empty array still gets room for one element, since calloc may answer null for a size of
    // zero and that would look like a failed allocation. Zeroed memory also means null strings,
    // null references and empty VARIANTs, which ClearElement can run over before anything is
    // stored.
    array->pvData = std::calloc(count == 0 ? 1 : count, size);
    if (array->pvData == nullptr) {
        std::free(array);
        return nullptr;
    }
    array->cDims = static_cast<USHORT>(dimensions);
    array->fFeatures = FeaturesOf(elementType);
    array->cbElements = size;
    array->vt = elementType;
    for (UINT d = 0; d < dimensions; ++d)
        array->rgsabound[d] = bounds[d];
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG count)
{
    const SAFEARRAYBOUND bound = {count, lowerBound};
    return SafeArrayCreate(elementType, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (array == nullptr)
        return S_OK;
    if (array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    auto* element = static_cast<char*>(array->pvData);
    const std::size_t count = ElementCount(*array);
    // Elements go first, while the storage that holds their pointers still exists.
    for (std::size_t i = 0; i < count; ++i, element += array->cbElements)
        ClearElement(array->vt, element);
    std::free(array->pvData);
    std::free(array);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy)
{
    if (copy == nullptr)
        return E_INVALIDARG;
    *copy = nullptr;
    if (source == nullptr)
        return S_OK;
    SAFEARRAY* result = SafeArrayCreate(source->vt, source->cDims, source->rgsabound);
    // The type and bounds come from an existing array, so lack of memory is the reason left for a
    // null.
    if (result == nullptr)
        return E_OUTOFMEMORY;
    const auto* from = static_cast<const char*>(source->pvData);
    auto* to = static_cast<char*>(result->pvData);
    const std::size_t count = ElementCount(*source);
    for (std::size_t i = 0; i < count; ++i) {
        const HRESULT hr = CopyElement(source->vt, source->cbElements, from + i * source->cbElements,
                                       to + i * source->cbElements);
        if (FAILED(hr)) {
            // Elements not reached yet are still zeroed, and the new array has no locks whatever
            // the source has, so a half-filled copy can be destroyed like a full one.
            SafeArrayDestroy(result);
            return hr;
        }
    }
    *copy = result;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array == nullptr ? 0 : array->cDims; }

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array == nullptr ? 0 : array->cbElements; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* elementType)
{
    if (array == nullptr || elementType == nullptr)
        return E_INVALIDARG;
    *elementType = array->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[dimension - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (array == nullptr || bound == nullptr)
        return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& range = array->rgsabound[dimension - 1];
    *bound = static_cast<LONG>(static_cast<LONGLONG>(range.lLbound) + range.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (array == nullptr)
        return E_INVALIDARG;
    // Locks nest: each needs its own unlock before the array can be destroyed. Storing and copying
    // elements do not look at the count.
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (array == nullptr)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (array == nullptr || data == nullptr)
        return E_INVALIDARG;
    SafeArrayLock(array);
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element)
{
    if (array == nullptr || indices == nullptr || element == nullptr)
        return E_INVALIDARG;
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (USHORT d = 0; d < array->cDims; ++d) {
        const SAFEARRAYBOUND& range = array->rgsabound[d];
        const LONGLONG position = static_cast<LONGLONG>(indices[d]) - range.lLbound;
        // An empty dimension has no valid position, so every index into it ends here.
        if (position < 0 || position >= static_cast<LONGLONG>(range.cElements))
            return DISP_E_BADINDEX;
        // `stride` is the number of elements one step in this dimension skips. With counts 3 and
        // 4, lower bounds 0 and 1, and indices 2 and 3, the positions are 2 and 2 and the offset
        // is 2 * 1 + 2 * 3 = 8.
        offset += static_cast<std::size_t>(position) * stride;
        stride *= range.cElements;
    }
    *element = static_cast<char*>(array->pvData) + offset * array->cbElements;
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(array, indices, &element);
    if (FAILED(hr))
        return hr;
    // CopyElement needs a zeroed target. Whatever `value` held is overwritten without being
    // released, so the caller passes storage that owns nothing.
    std::memset(value, 0, array->cbElements);
    return CopyElement(array->vt, array->cbElements, element, value);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(array, indices, &element);
    if (FAILED(hr))
        return hr;
    // Room for one element of any supported type, aligned for the VARIANT case.
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)] = {};
    if (array->vt == VT_BSTR) {
        // For strings and interfaces `value` is the pointer itself, so the address of a local
        // gives CopyElement the pointer to an element it expects. A null here stores a null
        // element.
        BSTR text = static_cast<BSTR>(value);
        hr = CopyElement(array->vt, array->cbElements, &text, copy);
    } else if (array->vt == VT_UNKNOWN || array->vt == VT_DISPATCH) {
        IUnknown* object = static_cast<IUnknown*>(value);
        hr = CopyElement(array->vt, array->cbElements, &object, copy);
    } else if (value == nullptr) {
        return E_INVALIDARG;
    } else {
        hr = CopyElement(array->vt, array->cbElements, value, copy);
    }
    if (FAILED(hr))
        return hr;
    // The old value goes only once the copy has succeeded, so a failure leaves the element
    // unchanged, and storing the string or object it already holds works. The memcpy then hands
    // the copy's ownership to the array, which is why `copy` is not cleared.
    ClearElement(array->vt, element);
    std::memcpy(element, copy, array->cbElements);
    return S_OK;
}
