#include "engine/jaen/server/EngineRegistration.h"

#include "engine/jaen/XQJETranslationEngineLib.h"

namespace jaen {

const server::EngineRegistrationValues kEngineRegistration{
    .engineClass = XQJETranslationEngineLib::CLSID_TranslationEngine,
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

} // namespace jaen
