// A scoped reader of the one-dimensional array a VARIANT holds: its elements seen as T for
// the reader's life, with the array's element type, element size and byte count. The
// VARIANT stays the caller's. Failures are thrown as HRESULTs: E_INVALIDARG for a value
// that holds no array, a null array, another number of dimensions or elements of another
// size than T's; any other failing call as its own result.
#pragma once

#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"

#include <cstdint>
#include <optional>
#include <span>

namespace editor {

template <class T>
class SafeArrayAccessor {
public:
    explicit SafeArrayAccessor(const VARIANT& value)
    {
        SAFEARRAY* array = nullptr;
        const HRESULT found = com::GetVariantArray(value, VT_EMPTY, 1, &array);
        if (found == E_INVALIDARG || found == DISP_E_BADVARTYPE)
            throw HRESULT{E_INVALIDARG};
        Check(found);
        LONG lower = 0;
        LONG upper = -1;
        Check(SafeArrayGetLBound(array, 1, &lower));
        Check(SafeArrayGetUBound(array, 1, &upper));
        elementSize_ = SafeArrayGetElemsize(array);
        byteCount_ = static_cast<std::uint32_t>(elementSize_ * static_cast<std::uint64_t>(upper - lower + 1));
        Check(SafeArrayGetVartype(array, &elementType_));
        data_.emplace(array);
        if (!data_->Valid())
            throw HRESULT{E_INVALIDARG};
    }
    SafeArrayAccessor(const SafeArrayAccessor&) = delete;
    SafeArrayAccessor& operator=(const SafeArrayAccessor&) = delete;

    VARTYPE ElementType() const { return elementType_; }
    std::uint32_t ElementSize() const { return elementSize_; }
    std::uint32_t ByteCount() const { return byteCount_; }
    std::span<const T> Elements() const { return data_->Elements(); }

private:
    static void Check(HRESULT result)
    {
        if (FAILED(result))
            throw result;
    }

    VARTYPE elementType_ = VT_EMPTY;
    std::uint32_t elementSize_ = 0;
    std::uint32_t byteCount_ = 0;
    std::optional<com::SafeArrayData<T>> data_;
};

} // namespace editor
