// Lists in VARIANTs: reading and building the one-dimensional arrays that cross object
// boundaries (texts, 32-bit numbers, objects), and access to an array's elements that
// unlocks itself. Readers accept the array held directly or through VT_BYREF, and
// refuse anything else: E_INVALIDARG for a value that holds no array, a null array or
// the wrong number of dimensions, DISP_E_BADVARTYPE for elements of the wrong type.
#pragma once

#include "platform/com/SafeArray.h"

#include <span>
#include <string>
#include <vector>

namespace com {

// The array `value` holds (directly or by reference), checked for its dimensions and,
// unless `elementType` is VT_EMPTY, its element type.
HRESULT GetVariantArray(const VARIANT& value, VARTYPE elementType, UINT dimensions, SAFEARRAY** array);

// A one-dimensional array of 32-bit integers (VT_I4, VT_UI4, VT_INT, VT_UINT, or
// VARIANTs holding numbers that fit a LONG).
HRESULT ReadVariantArray(const VARIANT& value, std::vector<LONG>* numbers);
// A one-dimensional array of texts (VT_BSTR, or VARIANTs holding VT_BSTR).
HRESULT ReadVariantArray(const VARIANT& value, std::vector<std::u16string>* texts);

// Builds VT_ARRAY | VT_BSTR, or VT_ARRAY | VT_VARIANT of VT_BSTR elements, with lower bound 0.
HRESULT MakeVariantArray(std::span<const std::u16string> texts, VARTYPE elementType, VARIANT* value);
// Builds VT_ARRAY | VT_I4 with lower bound 0.
HRESULT MakeVariantArray(std::span<const LONG> numbers, VARIANT* value);
// Builds VT_ARRAY | VT_DISPATCH with lower bound 0, a reference added for each object.
HRESULT MakeVariantArray(std::span<IDispatch* const> objects, VARIANT* value);

// Holds an array's elements accessed (and so the array locked) for a scope.
template <class T>
class SafeArrayData {
public:
    explicit SafeArrayData(SAFEARRAY* array) : array_(array)
    {
        void* data = nullptr;
        if (array_ != nullptr && sizeof(T) == SafeArrayGetElemsize(array_) &&
            SUCCEEDED(SafeArrayAccessData(array_, &data)))
            data_ = static_cast<T*>(data);
    }
    ~SafeArrayData()
    {
        if (data_ != nullptr)
            SafeArrayUnaccessData(array_);
    }
    SafeArrayData(const SafeArrayData&) = delete;
    SafeArrayData& operator=(const SafeArrayData&) = delete;

    // False when the array was null or its elements are not of T's size.
    bool Valid() const { return data_ != nullptr; }
    // Every element, dimensions one after another, the first varying fastest.
    std::span<T> Elements() const
    {
        if (data_ == nullptr)
            return {};
        std::size_t count = 1;
        for (USHORT d = 0; d < array_->cDims; ++d)
            count *= array_->rgsabound[d].cElements;
        return {data_, count};
    }

private:
    SAFEARRAY* array_;
    T* data_ = nullptr;
};

} // namespace com
