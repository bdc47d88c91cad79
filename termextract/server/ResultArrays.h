// The arrays the term extractor hands its clients in VARIANTs: offsets and codes as
// VT_ARRAY | VT_I4, result objects as VT_ARRAY | VT_DISPATCH, one-dimensional with lower
// bound 0. Each writes `value` (initialised first, its earlier content not cleared) and
// answers E_OUTOFMEMORY, leaving it empty, when an array cannot be made.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

#include <vector>

namespace termextract {

HRESULT IntegersToVariantArray(const std::vector<int>& numbers, VARIANT* value);
// Each element with a reference of its own.
HRESULT ObjectsToVariantArray(const std::vector<com::ComPtr<IDispatch>>& objects, VARIANT* value);

} // namespace termextract
