// The two records in which a translation document keeps its engine: the pair record (the
// language pair, the engine the pair resolved to, then the preferences' persistent image) and
// the full-name record (the engine's full name, then the preferences' image). Names are UTF-16
// little-endian with a terminating zero unit; the image runs to the end of the stream.
#pragma once

#include "client/engine/TranslationEngineObjectSuite.h"
#include "platform/com/Storage.h"

#include <string>

namespace client {

// Writes the pair record for a narrow pair name; no image without preferences. Throws a
// failing write's HRESULT, CONVERT10_E_STG_FMT for a short one, E_NOINTERFACE when the pair
// resolves to no engine, a failing step of the image's HRESULT, E_OUTOFMEMORY for a block
// that cannot be locked.
void PersistEngineSuiteForPair(IStream* stream, const std::string& languagePair, IUnknown* preferences);
// Writes the full-name record of the suite, its engine started when it has no preferences.
void PersistEngineSuite(IStream* stream, TranslationEngineObjectSuite suite);
// Reads a pair record: the suite of the pair, its engine started. When the stored engine is
// the one the pair resolves to, `preferencesRead` tells whether an image followed the names,
// and the image is loaded into the engine's preferences; otherwise the flag is left alone.
// A stream that ends inside a name throws CONVERT10_E_STG_FMT; every failure is thrown.
TranslationEngineObjectSuite RestoreEngineSuite(IStream* stream, bool& preferencesRead);

} // namespace client
