#include "engine/jaen/server/EngineProgram.h"

#include "engine/jaen/EngineSession.h"
#include "engine/jaen/server/EngineRegistration.h"
#include "engine/jaen/server/TranslationEngine.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/server/TranslationEngineProgram.h"
#include "platform/com/Marshal.h"

namespace jaen {

int RunEngineJaEn(int argc, char** argv)
{
    com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
    const server::ServerProgram program =
        server::TranslationEngineProgram<TranslationEngine>("EngineJaEn", kEngineRegistration);
    const int status = server::RunServerProgram(argc, argv, program);
    try {
        ShutdownRerurivEngine();
    } catch (const RerurivEngineWrapper::EngineDeadException&) {
        // The process ends all the same; the library's files are released with it.
    }
    return status;
}

} // namespace jaen
