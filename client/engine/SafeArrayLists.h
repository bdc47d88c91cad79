// Reads the list answers of the locator and the engines: a VARIANT holding a one-dimensional
// array of strings (BSTR or string VARIANTs) or of specification objects. Throws E_INVALIDARG
// for anything but a non-null one-dimensional array, DISP_E_BADVARTYPE for elements of
// another type, and the failing HRESULT of any array call. The caller clears the VARIANT.
#pragma once

#include "client/engine/TranslationEngineSpecificationRef.h"

#include "platform/com/Variant.h"

#include <string>
#include <vector>

namespace client {

// Each string up to its first zero; a null string or a VARIANT without a string gives "".
std::vector<std::u16string> SafeArrayToStringVector(const VARIANT& list);
// Each element (VT_DISPATCH or VT_UNKNOWN) wrapped in a reference of its own.
std::vector<TranslationEngineSpecificationRef> SafeArrayToSpecificationVector(const VARIANT& list);

} // namespace client
