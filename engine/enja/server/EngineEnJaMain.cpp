// The English-to-Japanese engine program: started by the object layer with "-Embedding" it
// serves TranslationEngine to every client from one process and ends when no object of it is
// held any more; with "RegServer" or "UnregServer" it writes or removes its registration.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/server/EngineRegistration.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/server/ServerProgram.h"
#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(MizuEJTranslationEngineLib::Library)

int main(int argc, char** argv)
{
    com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
    const server::ServerProgram program{
        "EngineEnJa",
        MizuEJTranslationEngineLib::CLSID_TranslationEngine,
        [] {
            enja::InitializeTranslationCore(enja::BuiltInGrammarTables());
            com::ComPtr<IUnknown> factory;
            factory.Attach(static_cast<IClassFactory*>(server::ServerClassFactory<enja::TranslationEngine>::Create().Detach()));
            return factory;
        },
        enja::RegisterEngineEnJa,
    };
    return server::RunServerProgram(argc, argv, program);
}
