/*
 * Passes one table of what the Japanese-to-English engine's registration should write, together
 * with the registration function itself, to the shared checks, once for registering and once for
 * unregistering.
 */
#include "engine/jaen/server/EngineRegistration.h"

#include "engine/server/test/EngineRegistrationChecks.h"

#include <gtest/gtest.h>

namespace jaen {
namespace {

// The entry name is also the last part of the path kEngineEntry in EngineProgramTest.cpp, so a
// change to it has to be made in both places. The TranslationEngine value is the progId with ".1"
// added, not the progId itself.
const server::testing::RegisteredEngine kEngine{
    .registration = RegisterEngineJaEn,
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
};

using EngineRegistration = server::testing::EngineRegistrationTest;

TEST_F(EngineRegistration, WritesTheClassKeysAndOneEngineEntry)
{
    ExpectRegistration(kEngine);
}

TEST_F(EngineRegistration, UnregisteringRemovesOnlyTheReplacedKeys)
{
    ExpectUnregistration(kEngine);
}

} // namespace
} // namespace jaen
