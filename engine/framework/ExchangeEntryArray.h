// The list of entry objects a client hands an export: a VARIANT holding a one-dimensional
// array of objects, read with every element checked so that nothing is read as an
// interface pointer that is not one.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <vector>

namespace framework {

// The objects of an array of VT_DISPATCH or VT_UNKNOWN, or of VT_VARIANT elements, held
// directly or through one VT_BYREF, in index order. A VARIANT element that holds no object
// gives a null position (skipped by the export like any object that is no entry). Throws
// E_INVALIDARG for a value that is no non-null one-dimensional array or an array of any
// other element type, and the failing HRESULT of an array call.
std::vector<com::ComPtr<IUnknown>> EntryObjectsOfArray(const VARIANT& value);

} // namespace framework
