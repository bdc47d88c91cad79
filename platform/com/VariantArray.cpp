/*
 * Moves lists between C++ containers and one-dimensional SAFEARRAYs held in VARIANTs. Reading goes
 * through GetVariantArray, which checks the value and lends out its array, and then through
 * SafeArrayData, which keeps the elements locked while they are copied. Results are collected in a
 * local vector and moved to the caller at the end, so a refused element leaves the output
 * untouched. Building goes through MakeArray, which owns the new array until every element is
 * stored and only then hands it to the VARIANT.
 */
#include "platform/com/VariantArray.h"

#include "platform/com/Dispatch.h"
#include "platform/com/VariantConversion.h"

namespace com {

namespace {

// These four types share LONG's size, which lets the reader view their elements in place as LONG.
bool IsIntegerElement(VARTYPE type) { return type == VT_I4 || type == VT_UI4 || type == VT_INT || type == VT_UINT; }

HRESULT ElementTypeOf(SAFEARRAY* array, VARTYPE* type) { return SafeArrayGetVartype(array, type); }

// Fills a new vector-shaped array by storing each element through `store`.
template <class Store>
HRESULT MakeArray(VARTYPE elementType, std::size_t count, Store store, VARIANT* value)
{
    // The value is overwritten without being cleared, so the caller passes one that owns nothing.
    // It is written only on success.
    if (value == nullptr)
        return E_POINTER;
    SAFEARRAY* array = SafeArrayCreateVector(elementType, 0, static_cast<ULONG>(count));
    if (array == nullptr)
        return E_OUTOFMEMORY;
    // A count of zero skips the loop and yields a valid array without elements, not a null one.
    for (std::size_t i = 0; i < count; ++i) {
        const LONG index = static_cast<LONG>(i);
        const HRESULT hr = store(array, index, i);
        if (FAILED(hr)) {
            // Destroying the array also frees the elements stored so far.
            SafeArrayDestroy(array);
            return hr;
        }
    }
    VariantInit(value);
    value->vt = VT_ARRAY | elementType;
    value->parray = array;
    return S_OK;
}

} // namespace

// The array handed out is borrowed: it still belongs to the VARIANT, or to the variable that a
// VT_BYREF value points at, so the caller must not destroy it.
HRESULT GetVariantArray(const VARIANT& value, VARTYPE elementType, UINT dimensions, SAFEARRAY** array)
{
    if (array == nullptr)
        return E_POINTER;
    *array = nullptr;
    if ((value.vt & VT_ARRAY) == 0)
        return E_INVALIDARG;
    SAFEARRAY* held = nullptr;
    if ((value.vt & VT_BYREF) != 0) {
        if (value.pparray == nullptr)
            return E_INVALIDARG;
        held = *value.pparray;
    } else {
        held = value.parray;
    }
    if (held == nullptr || SafeArrayGetDim(held) != dimensions)
        return E_INVALIDARG;
    // The array's own element type must agree with the tag: a value tagged VT_ARRAY | VT_I4 around
    // an array of VT_BSTR is refused. The later readers rely on this when they choose how to view
    // the memory.
    VARTYPE type = VT_EMPTY;
    if (FAILED(ElementTypeOf(held, &type)) || type != (value.vt & VT_TYPEMASK))
        return DISP_E_BADVARTYPE;
    // The match is exact, so a request for VT_I4 refuses a VT_INT array even though the elements
    // have the same size.
    if (elementType != VT_EMPTY && type != elementType)
        return DISP_E_BADVARTYPE;
    *array = held;
    return S_OK;
}

HRESULT ReadVariantArray(const VARIANT& value, std::vector<LONG>* numbers)
{
    if (numbers == nullptr)
        return E_POINTER;
    SAFEARRAY* array = nullptr;
    HRESULT hr = GetVariantArray(value, VT_EMPTY, 1, &array);
    if (FAILED(hr))
        return hr;
    VARTYPE type = VT_EMPTY;
    ElementTypeOf(array, &type);
    std::vector<LONG> result;
    if (IsIntegerElement(type)) {
        SafeArrayData<LONG> data(array);
        result.assign(data.Elements().begin(), data.Elements().end());
    } else if (type == VT_VARIANT) {
        SafeArrayData<VARIANT> data(array);
        for (const VARIANT& element : data.Elements()) {
            VARIANT number{};
            // Elements are converted, not just read, so the text "12" gives 12 and the real 2.5
            // gives 2. The result is a plain VT_I4 and needs no clearing.
            hr = VariantChangeType(&number, &element, 0, VT_I4);
            // Overflow keeps its own code, so a caller can tell a number too large for a LONG,
            // such as 3000000000, from an element that is no number.
            if (FAILED(hr))
                return hr == DISP_E_OVERFLOW ? hr : DISP_E_BADVARTYPE;
            result.push_back(number.lVal);
        }
    } else {
        return DISP_E_BADVARTYPE;
    }
    *numbers = std::move(result);
    return S_OK;
}

HRESULT ReadVariantArray(const VARIANT& value, std::vector<std::u16string>* texts)
{
    if (texts == nullptr)
        return E_POINTER;
    SAFEARRAY* array = nullptr;
    HRESULT hr = GetVariantArray(value, VT_EMPTY, 1, &array);
    if (FAILED(hr))
        return hr;
    VARTYPE type = VT_EMPTY;
    ElementTypeOf(array, &type);
    std::vector<std::u16string> result;
    // A null BSTR becomes an empty text. The length comes from the BSTR itself, so embedded null
    // characters survive.
    auto add = [&result](BSTR text) { result.emplace_back(text == nullptr ? u"" : text, SysStringLen(text)); };
    if (type == VT_BSTR) {
        SafeArrayData<BSTR> data(array);
        for (BSTR text : data.Elements())
            add(text);
    } else if (type == VT_VARIANT) {
        SafeArrayData<VARIANT> data(array);
        for (const VARIANT& element : data.Elements()) {
            // Unlike the number reader, this one does not convert: a VT_I4 element is refused, not
            // formatted.
            if (element.vt != VT_BSTR)
                return DISP_E_BADVARTYPE;
            add(element.bstrVal);
        }
    } else {
        return DISP_E_BADVARTYPE;
    }
    *texts = std::move(result);
    return S_OK;
}

HRESULT MakeVariantArray(std::span<const std::u16string> texts, VARTYPE elementType, VARIANT* value)
{
    if (elementType != VT_BSTR && elementType != VT_VARIANT)
        return DISP_E_BADVARTYPE;
    return MakeArray(
        elementType, texts.size(),
        [&](SAFEARRAY* array, LONG index, std::size_t i) -> HRESULT {
            BSTR text = SysAllocStringLen(texts[i].data(), static_cast<UINT>(texts[i].size()));
            if (text == nullptr)
                return E_OUTOFMEMORY;
            HRESULT hr = S_OK;
            if (elementType == VT_BSTR) {
                hr = SafeArrayPutElement(array, &index, text);
            } else {
                // This VARIANT only borrows the text. It is not cleared, because the string is
                // freed once below for both element types.
                VARIANT element{};
                element.vt = VT_BSTR;
                element.bstrVal = text;
                hr = SafeArrayPutElement(array, &index, &element);
            }
            // SafeArrayPutElement stores its own copy, so the temporary string is freed whether or
            // not the store worked.
            SysFreeString(text);
            return hr;
        },
        value);
}

HRESULT MakeVariantArray(std::span<const LONG> numbers, VARIANT* value)
{
    return MakeArray(
        VT_I4, numbers.size(),
        [&](SAFEARRAY* array, LONG index, std::size_t i) {
            LONG number = numbers[i];
            return SafeArrayPutElement(array, &index, &number);
        },
        value);
}

HRESULT MakeVariantArray(std::span<IDispatch* const> objects, VARIANT* value)
{
    // For interface elements SafeArrayPutElement takes the pointer itself, not its address, and
    // adds the reference the array will own.
    return MakeArray(
        VT_DISPATCH, objects.size(),
        [&](SAFEARRAY* array, LONG index, std::size_t i) { return SafeArrayPutElement(array, &index, objects[i]); },
        value);
}

} // namespace com
