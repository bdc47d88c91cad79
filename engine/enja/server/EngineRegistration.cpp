#include "engine/enja/server/EngineRegistration.h"

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/server/EngineRegistration.h"

namespace enja {

HRESULT RegisterEngineEnJa(const std::filesystem::path& program, bool registering)
{
    static constexpr server::EngineRegistrationValues kValues{
        .direction = u"E to J",
        .sourceLanguage = u"English",
        .translationLanguage = u"Japanese",
        .progID = u"EngineEnJa.TranslationEngine",
        .engineVersion = u"7.0",
        .optionsEditor = u"Z5EJOptionsEditor.OptionsEditor",
        .tmaEditor = u"Z5EJTMAEditor.Application",
        .fuzzyEditor = u"Z5EJFuzzyEditor.Application",
        .usefEditor = u"Z5EJUSEFEditor.Application",
        .preEditor = u"Z5EJPreEditor.Application",
        .postEditor = u"Z5EJPostEditor.Application",
    };
    return server::RegisterTranslationEngine(program, MizuEJTranslationEngineLib::CLSID_TranslationEngine, kValues, registering);
}

} // namespace enja
