#include "engine/jaen/server/EngineProgram.h"

#include "engine/jaen/EngineSession.h"
#include "engine/jaen/server/EngineRegistration.h"
#include "engine/jaen/server/TranslationEngine.h"
#include "engine/jaen/server/XQJETranslationEngineLib.h"
#include "engine/server/ServerProgram.h"
#include "platform/com/Marshal.h"

namespace jaen {

int RunEngineJaEn(int argc, char** argv)
{
    com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
    const server::ServerProgram program{
        "EngineJaEn",
        XQJETranslationEngineLib::CLSID_TranslationEngine,
        [] {
            com::ComPtr<IUnknown> factory;
            factory.Attach(static_cast<IClassFactory*>(server::ServerClassFactory<TranslationEngine>::Create().Detach()));
            return factory;
        },
        RegisterEngineJaEn,
    };
    const int status = server::RunServerProgram(argc, argv, program);
    try {
        ShutdownRerurivEngine();
    } catch (const RerurivEngineWrapper::EngineDeadException&) {
        // The process ends all the same; the library's files are released with it.
    }
    return status;
}

} // namespace jaen
