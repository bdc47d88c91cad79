// VariantChangeType: a value changed to another VARTYPE as Windows coerces among the
// integer types, VT_R4, VT_R8, VT_BOOL, VT_ERROR and VT_BSTR, without any locale:
// numbers are written and read with '.' and no grouping, booleans are -1 and 0 (or
// "True" and "False" with VARIANT_ALPHABOOL), and real numbers round half to even when
// they become integers. Objects change only to IUnknown and IDispatch (by querying).
#pragma once

#include "platform/com/Variant.h"

inline constexpr USHORT VARIANT_NOVALUEPROP = 0x1;
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

// Writes the value of `source` (VT_BYREF followed) as type `type` into `target`, which
// may be `source` itself; `target` is cleared first and left alone on failure.
// DISP_E_TYPEMISMATCH when the value has no such form, DISP_E_OVERFLOW when it does not
// fit, DISP_E_BADVARTYPE for a type this layer does not know.
HRESULT VariantChangeType(VARIANTARG* target, const VARIANTARG* source, USHORT flags, VARTYPE type);
