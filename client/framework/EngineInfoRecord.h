// The record in which a document keeps which engine and which preferences it was translated
// with: the language pair and the engine's version-independent full name, each as UTF-16
// (little-endian) with its terminating zero, then the preferences' persistent image when
// there are preferences. The engine client writes it (its pair record); the framework offers
// it under this name.
#pragma once

#include "platform/com/Storage.h"

#include <string>

namespace client {

// Writes the record for the pair (code page 932) and the preferences (may be null). A
// failing write throws its HRESULT, a short one CONVERT10_E_STG_FMT; a failing step of the
// preferences' image throws its HRESULT, a block that cannot be locked E_OUTOFMEMORY; a pair
// that resolves to no engine E_NOINTERFACE.
void WriteEngineInfoToStream(IStream* stream, const std::string& languagePair, IUnknown* preferences);

} // namespace client
