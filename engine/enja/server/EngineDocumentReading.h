// How the engine object's services learn to read a client's document: the run
// configuration of a preference set (the engine's own, or a copy of any other), read once
// before the service takes the translation lock, since building it may call the client.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/services/DocumentReading.h"

namespace enja {

// Failures to build the configuration are reported to `errorInterface` (which may be null)
// and thrown.
DocumentReading DocumentReadingOf(IDispatch* preferences, IDispatch* errorInterface);

// The same for the engine's current preferences, made default when the client set none.
DocumentReading EngineDocumentReading(ITranslationEngine3& engine, IDispatch* errorInterface);

} // namespace enja
