#include "engine/enja/core/TranslationCore.h"

#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/front/FrontEndRules.h"

#include <mutex>

namespace enja {

void InitializeTranslationCore(const GrammarTableSet& tables)
{
    static std::once_flag initialized;
    std::call_once(initialized, [&tables] {
        InstallGrammarTables(tables);
        InstallFrontEndRules();
        framework::RegisterChainPartsFactory(std::make_shared<EnJaChainPartsFactory>());
    });
}

} // namespace enja
