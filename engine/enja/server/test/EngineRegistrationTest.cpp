/*
 * Holds the registry contents expected of this engine as plain data and passes them to the shared
 * registration checks, once for registering and once for unregistering. The logic is in those
 * checks, so a changed key or value is a change to the data here.
 */
#include "engine/enja/server/EngineRegistration.h"

#include "engine/enja/services/DictionaryFolders.h"
#include "engine/server/test/EngineRegistrationChecks.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

// Designated initializers must follow the order in which the members are declared. The entry name
// comes from the engine's own constant, while the values under it are spelled out, so a change to
// one of those in the engine shows up as a failure.
const server::testing::RegisteredEngine kEngine{
    .registration = RegisterEngineEnJa,
    .progId = u"EngineEnJa.TranslationEngine",
    .classId = u"{65C778FD-58BC-416C-A1D0-DD5A96054CF9}",
    .className = u"Quillmark K MAX 2005 E to J TranslationEngine Class",
    .entry = std::u16string(kEngineEntryName),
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
} // namespace enja
