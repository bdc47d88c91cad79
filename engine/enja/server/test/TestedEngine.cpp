// The engine this test program tests, for the fixtures and checks every engine program
// shares: the English-to-Japanese engine program and what its registration writes.
#include "engine/server/test/TestedEngine.h"

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/EngineRegistration.h"

namespace server::testing {

// Gives the shared checks their expected values; a change to what the engine registers must be
// matched here, or those checks compare against old values.
const TestedEngineFacts& TestedEngine()
{
    // Built on the first call, and the language makes that initialization happen once even when
    // threads race for it. The program's path comes from the build through a macro. The progId has
    // no version suffix, while the entry's TranslationEngine value ends in ".1"; the two forms are
    // not interchangeable.
    static const TestedEngineFacts engine{
        .library = MizuEJTranslationEngineLib::Library,
        .program = ENGINE_PROGRAM_PATH,
        .registration =
            {
                .values = enja::kEngineRegistration,
                .progId = u"EngineEnJa.TranslationEngine",
                .classId = u"{65C778FD-58BC-416C-A1D0-DD5A96054CF9}",
                .className = u"Quillmark K MAX 2005 E to J TranslationEngine Class",
                .entry = enja::kEngineEntryName,
                .entryValues =
                    {
                        {u"SourceLanguage", u"English"},
                        {u"TranslationLanguage", u"Japanese"},
                        {u"TranslationEngine", u"EngineEnJa.TranslationEngine.1"},
                        {u"PreferencesEditor", u"Z5EJOptionsEditor.OptionsEditor.1"},
                        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
                        {u"UDEditor", u"LexiconBrowser.Application"},
                        {u"TMAEditor", u"Z5EJTMAEditor.Application"},
                        {u"FuzzyEditor", u"Z5EJFuzzyEditor.Application"},
                        {u"USEFEditor", u"Z5EJUSEFEditor.Application"},
                        {u"PreEditor", u"Z5EJPreEditor.Application"},
                        {u"PostEditor", u"Z5EJPostEditor.Application"},
                    },
            },
    };
    // The object is static, so callers may keep the reference for the rest of the program.
    return engine;
}

} // namespace server::testing
