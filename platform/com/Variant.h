// VARIANT, the self-describing value of late-bound calls: a type tag (VARTYPE) and a
// value of that type, owned by the VARIANT (strings, arrays and interface references
// included), or with VT_BYREF a pointer to a value owned elsewhere. Variant holds one
// and clears it.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

#include <utility>

struct IDispatch;
struct SAFEARRAY;

using CHAR = char;
using FLOAT = float;
using DOUBLE = double;
using SCODE = LONG;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_USERDEFINED = 29,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_FILETIME = 64,
    VT_CLSID = 72,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        INT* pintVal;
        UINT* puintVal;
        void* byref;
    };
};

using VARIANTARG = VARIANT;

// Sets the type to VT_EMPTY without looking at what was there.
void VariantInit(VARIANTARG* value);
// Frees what the value owns and leaves it VT_EMPTY; DISP_E_BADVARTYPE for a type this
// layer does not know (the value is then left alone).
HRESULT VariantClear(VARIANTARG* value);
// Clears `target`, then copies `source` into it: strings and arrays copied, interfaces
// with a reference added, VT_BYREF values as the same pointer.
HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source);
// As VariantCopy, but a VT_BYREF source gives a copy of the value it points at.
HRESULT VariantCopyInd(VARIANT* target, const VARIANTARG* source);

namespace com {

// True for the value types this layer knows (without VT_ARRAY or VT_BYREF).
bool IsKnownValueType(VARTYPE type);

class Variant {
public:
    // Empty, with the whole value zeroed: VariantInit sets only the tag, and a caller that
    // sets a tag without its value must not find garbage there.
    Variant() : value_{} {}
    explicit Variant(LONG number);
    explicit Variant(std::u16string_view text);
    explicit Variant(IDispatch* object);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept : value_(std::exchange(other.value_, VARIANT{})) {}
    ~Variant() { VariantClear(&value_); }

    Variant& operator=(Variant other) noexcept
    {
        std::swap(value_, other.value_);
        return *this;
    }

    VARIANT* Get() { return &value_; }
    const VARIANT* Get() const { return &value_; }
    VARIANT* operator->() { return &value_; }
    const VARIANT* operator->() const { return &value_; }
    VARTYPE Type() const { return value_.vt; }

    // Clears what is held and gives the address for an out-parameter to fill.
    VARIANT* ReleaseAndGetAddressOf()
    {
        VariantClear(&value_);
        return &value_;
    }

    // Hands the value to the caller (who clears it) and leaves this one empty.
    [[nodiscard]] VARIANT Detach() { return std::exchange(value_, VARIANT{}); }

private:
    VARIANT value_;
};

} // namespace com
