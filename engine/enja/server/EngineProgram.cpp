/*
 * Prepares the process for serving and then runs the shared server loop: translation chains, the
 * archive, the user-data folder look-up and the interface descriptions are put in place first,
 * since engine objects made while serving rely on process-wide state. The shorter overload
 * forwards to the longer one with the built-in grammar.
 */
#include "engine/enja/server/EngineProgram.h"

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/server/EngineRegistration.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tma/TBE_Archive.h"
#include "engine/server/TranslationEngineProgram.h"
#include "platform/com/Marshal.h"

namespace enja {

int RunEngineEnJa(int argc, char** argv, std::shared_ptr<const TranslationChains> chains)
{
    return RunEngineEnJa(argc, argv, std::move(chains), BuiltInGrammarTables());
}

int RunEngineEnJa(int argc, char** argv, std::shared_ptr<const TranslationChains> chains,
                  const GrammarTableSet& grammar)
{
    InstallTranslationChains(std::move(chains));
    framework::InstallTBE_Archive(&TheTBE_Archive());
    framework::SetUserDataFolderLookup(UserDataFolder);
    com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
    // The lambda keeps a reference to the grammar, not a copy, so the caller's tables must last
    // until this function returns.
    const server::ServerProgram program = server::TranslationEngineProgram<TranslationEngine>(
        "EngineEnJa", kEngineRegistration, [&grammar] { InitializeTranslationCore(grammar); });
    return server::RunServerProgram(argc, argv, program);
}

} // namespace enja
