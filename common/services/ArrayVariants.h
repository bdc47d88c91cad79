// Lists handed to an engine or a companion window as VARIANTs: numbers as a VT_UI4 array
// and texts as a VT_BSTR array, each one-dimensional with lower bound 0 and one element
// per item in order. Failures are thrown as the HRESULT of the array call.
#pragma once

#include "platform/com/Variant.h"

#include <cstdint>
#include <span>
#include <string>

namespace client {

// `out` is expected empty; what it held is not cleared. On failure it stays empty.
void MakeUI4ArrayVariant(std::span<const std::uint32_t> values, VARIANT* out);
// Each text is copied whole, a zero inside it kept.
void MakeBSTRArrayVariant(std::span<const std::u16string> strings, VARIANT* out);

} // namespace client
