#include "engine/jaen/server/EngineRegistration.h"

#include "engine/jaen/server/XQJETranslationEngineLib.h"
#include "engine/server/EngineRegistration.h"

namespace jaen {

HRESULT RegisterEngineJaEn(const std::filesystem::path& program, bool registering)
{
    static constexpr server::EngineRegistrationValues kValues{
        .direction = u"J to E",
        .sourceLanguage = u"Japanese",
        .translationLanguage = u"English",
        .progID = u"EngineJaEn.TranslationEngine",
        .engineVersion = u"6.5",
        .optionsEditor = u"Z5JEOptionsEditor.OptionsEditor",
        .tmaEditor = u"Z5JETMAEditor.Application",
        .fuzzyEditor = u"Z5JEFuzzyEditor.Application",
        .usefEditor = u"",
        .preEditor = u"Z5JEPreEditor.Application",
        .postEditor = u"Z5JEPostEditor.Application",
    };
    return server::RegisterTranslationEngine(program, XQJETranslationEngineLib::CLSID_TranslationEngine, kValues, registering);
}

} // namespace jaen
