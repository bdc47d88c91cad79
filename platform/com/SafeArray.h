// SAFEARRAY, the array of late-bound calls: one or two dimensions, each with a lower
// bound and a count, of elements of one VARTYPE (BSTR, VARIANT, I4, UI4, UI1, DISPATCH,
// and the other scalars VARIANT holds). The array owns its strings, VARIANTs and
// interface references. Dimension d (1-based, as the bound functions number them) is
// rgsabound[d - 1], and index vectors list the dimensions in the same order, the first
// dimension varying fastest in memory.
#pragma once

#include "platform/com/Variant.h"

inline constexpr USHORT FADF_HAVEVARTYPE = 0x0080;
inline constexpr USHORT FADF_BSTR = 0x0100;
inline constexpr USHORT FADF_UNKNOWN = 0x0200;
inline constexpr USHORT FADF_DISPATCH = 0x0400;
inline constexpr USHORT FADF_VARIANT = 0x0800;

// The most dimensions an array may have here.
inline constexpr UINT kSafeArrayMaxDimensions = 2;

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[kSafeArrayMaxDimensions];
    VARTYPE vt; // the element type
};

using LPSAFEARRAY = SAFEARRAY*;

// A new array with zeroed elements, or null for an unsupported element type, a
// dimension count outside 1..2, or a size that memory cannot hold.
SAFEARRAY* SafeArrayCreate(VARTYPE elementType, UINT dimensions, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG count);
// Frees the elements and the array; DISP_E_ARRAYISLOCKED while it is locked.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy);
UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* elementType);
// Bounds of dimension `dimension` (1-based); DISP_E_BADINDEX for a dimension it lacks.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
// A locked array cannot be destroyed; E_UNEXPECTED when unlocking one that is not locked.
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Locks the array and gives its element storage; undone by SafeArrayUnaccessData.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
// The address of one element; DISP_E_BADINDEX for an index outside the bounds.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element);
// Copies one element out (a new BSTR, a copied VARIANT, an added reference) into *value.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
// Stores a copy of one element: `value` is the BSTR, IUnknown* or IDispatch* itself for
// those types and a pointer to the value for every other type.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value);
