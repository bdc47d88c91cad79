// The engine this test program tests, for the fixtures and checks every engine program
// shares: the Japanese-to-English engine program as built and what its registration writes.
#include "engine/server/test/TestedEngine.h"

#include "engine/jaen/server/EngineRegistration.h"
#include "engine/jaen/XQJETranslationEngineLib.h"

namespace server::testing {

// Spells out the ids, names and entry values as literals, while `values` refers to the engine's
// own registration table, so a change to what is registered has to be made here too. The class is
// listed under the ProgID without a version, but the TranslationEngine entry value carries the one
// ending in .1, which is also what the engine's specification answers.
const TestedEngineFacts& TestedEngine()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid for callers that hold on to it.
    static const TestedEngineFacts engine{
        .library = XQJETranslationEngineLib::Library,
        .program = ENGINE_PROGRAM_PATH,
        .registration =
            {
                .values = jaen::kEngineRegistration,
                .progId = u"EngineJaEn.TranslationEngine",
                .classId = u"{8748CA26-383D-4F38-984C-763FEE6C8896}",
                .className = u"Quillmark K MAX 2005 J to E TranslationEngine Class",
                .entry = u"K MAX V4 J to E Translation Engine 6.5",
                .entryValues =
                    {
                        {u"SourceLanguage", u"Japanese"},
                        {u"TranslationLanguage", u"English"},
                        {u"TranslationEngine", u"EngineJaEn.TranslationEngine.1"},
                        {u"PreferencesEditor", u"Z5JEOptionsEditor.OptionsEditor.1"},
                        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
                        {u"UDEditor", u"LexiconBrowser.Application"},
                        {u"TMAEditor", u"Z5JETMAEditor.Application"},
                        {u"FuzzyEditor", u"Z5JEFuzzyEditor.Application"},
                        {u"USEFEditor", u""},
                        {u"PreEditor", u"Z5JEPreEditor.Application"},
                        {u"PostEditor", u"Z5JEPostEditor.Application"},
                    },
            },
    };
    return engine;
}

} // namespace server::testing
