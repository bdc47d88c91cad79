// Reads the list answers of the locator and the engines: a VARIANT holding a one-dimensional
// array of strings (BSTR or string VARIANTs), of description objects or of offsets. Throws E_INVALIDARG
// for anything but a non-null one-dimensional array, DISP_E_BADVARTYPE for elements of
// another type, and the failing HRESULT of any array call. The caller clears the VARIANT.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"

#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace client {

// A VARIANT answer, cleared when the reading is done or has failed.
class ListAnswer {
public:
    ListAnswer() { VariantInit(&value_); }
    ~ListAnswer() { VariantClear(&value_); }
    ListAnswer(const ListAnswer&) = delete;
    ListAnswer& operator=(const ListAnswer&) = delete;

    VARIANT* Address() { return &value_; }
    const VARIANT& Value() const { return value_; }

private:
    VARIANT value_;
};

// Each string to its whole length (a zero inside it is kept); a null string or a VARIANT
// without a string gives "".
std::vector<std::u16string> SafeArrayToStringVector(const VARIANT& list);
// The strings as VT_ARRAY | VT_VARIANT, one VT_BSTR element each, lower bound 0, written into
// `value` (initialised first, its earlier content not cleared); the failing HRESULT of the
// array calls, and `value` left empty then.
HRESULT StringListToVariantArray(const std::vector<std::u16string>& list, VARIANT* value);
// Each element (VT_DISPATCH or VT_UNKNOWN) wrapped in a reference of its own.
std::vector<TranslationEngineSpecificationRef> SafeArrayToSpecificationVector(const VARIANT& list);
// The elements of an array of 4-byte integers (VT_UI4, VT_I4, VT_UINT or VT_INT) as unsigned
// numbers, in array order.
std::vector<std::uint32_t> SafeArrayToUInt32Vector(const VARIANT& list);

} // namespace client
