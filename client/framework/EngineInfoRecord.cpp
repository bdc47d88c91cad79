/*
 * Forwards the writing of a document's engine record to the engine client, arguments unchanged.
 */
#include "client/framework/EngineInfoRecord.h"

#include "client/engine/EngineSuiteRecords.h"

namespace client {

void WriteEngineInfoToStream(IStream* stream, const std::string& languagePair, IUnknown* preferences)
{
    PersistEngineSuiteForPair(stream, languagePair, preferences);
}

} // namespace client
