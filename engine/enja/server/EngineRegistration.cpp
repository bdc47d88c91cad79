/*
 * Defines the constant record of class, names and editor ProgIDs that the program's entry point
 * hands to the shared server start-up.
 */
#include "engine/enja/server/EngineRegistration.h"

#include "engine/enja/MizuEJTranslationEngineLib.h"

namespace enja {

// The ProgID has no version suffix here, whereas the engine's own description in
// TranslationEngine.cpp gives the same name ending in `.1`.
const server::EngineRegistrationValues kEngineRegistration{
    .engineClass = MizuEJTranslationEngineLib::CLSID_TranslationEngine,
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

} // namespace enja
