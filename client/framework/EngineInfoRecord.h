// The record in which a document keeps which engine and which preferences it was translated
// with: the language pair and the engine's version-independent full name, each as UTF-16
// (little-endian) with its terminating zero, then the preferences' persistent image when
// there are preferences. No separators, no lengths.
#pragma once

#include "platform/com/Storage.h"

#include <string>

namespace client {

// The engine the suite uses for a language pair, by its version-independent full name. The
// engine client supplies it; the framework only writes what it answers.
class EngineNameForPair {
public:
    virtual ~EngineNameForPair() = default;
    // Throws what the engine look-up throws (an HRESULT, a locator creation error).
    virtual std::u16string GetVersionIndependentFullName(const std::string& languagePair) = 0;
};

// Installs the process's source of engine names (null removes it); returns the previous one.
EngineNameForPair* SetEngineNameForPair(EngineNameForPair* source);

// Writes the record for the pair (code page 932) and the preferences (may be null). A
// failing write throws its HRESULT, a short one CONVERT10_E_STG_FMT; a failing step of the
// preferences' image throws its HRESULT, a block that cannot be locked E_OUTOFMEMORY.
// Without a source of engine names the record cannot be made: E_NOINTERFACE.
void WriteEngineInfoToStream(IStream* stream, const std::string& languagePair, IUnknown* preferences);

} // namespace client
