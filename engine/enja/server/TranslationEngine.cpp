/*
 * Supplies the data that makes the shared engine object the English-to-Japanese one. The
 * description, the main system dictionary's name and the default preferences are gathered in one
 * constant, which the constructors pass to the TranslationEngineObject base together with a list
 * of default dictionaries. No translation happens here; the code only sets up what the base works
 * with.
 */
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/services/ListFiles.h"

#include <utility>

namespace enja {

namespace {

// How this engine describes itself; the same texts as its registry entry.
const server::EngineDescriptionTexts kDescription{
    .fullName = u"K MAX V4 E to J Translation Engine 7.0",
    .versionIndependentFullName = u"K MAX V4 E to J Translation Engine",
    .familyName = u"K MAX V4",
    .majorVersionName = u"7.0",
    .fileVersion = u"7.0.3.301",
    .languagePair = u"English to Japanese",
    .sourceLanguage = u"English",
    .targetLanguage = u"Japanese",
    .engineProgID = u"EngineEnJa.TranslationEngine.1",
    .preferencesEditorProgID = u"Z5EJOptionsEditor.OptionsEditor.1",
    .dictionaryBrowserProgID = u"LexiconBrowser.Application",
    .userDictionaryEditorProgID = u"LexiconBrowser.Application",
    .tmaEditorProgID = u"Z5EJTMAEditor.Application",
    .fuzzyMatchEditorProgID = u"Z5EJFuzzyEditor.Application",
};

// The named preferences of a default set, in the order they are written.
constexpr server::NamedPreference kNamedDefaults[] = {
    {u"UseLearning", u"0"},
    {u"AutomaticallyAdjustLearningValuesBasedOnUserActions", u"0"},
    {u"TranslationSpeed", u"Balanced"},
    {u"HTML", u"0"},
    {u"SGML", u"0"},
    {u"ShowArts", u"0"},
    {u"Politeness", u"Desu"},
    {u"AutoSelectAuxVerbCan", u"1"},
    {u"AutoSelectAuxVerbCould", u"1"},
    {u"AutoSelectAuxVerbMay", u"1"},
    {u"AutoSelectAuxVerbMight", u"1"},
    {u"AutoSelectAuxVerbMust", u"1"},
    {u"AutoSelectAuxVerbWill", u"1"},
    {u"AutoSelectAuxVerbWould", u"1"},
    {u"AutoSelectAuxVerbShall", u"1"},
    {u"AutoSelectAuxVerbShould", u"1"},
    {u"TransParenAtEnd", u"0"},
    {u"ShortenRepeatedLetters", u"0"},
    {u"TransDialog", u"0"},
    {u"InputTextDomainType", u"Technical"},
    {u"LearningStrength", u"Strong"},
    {u"TheyTransType", u"Any"},
    {u"DigitTranslation", u"Unchanged"},
    {u"TranslationOfYou", u"Include"},
    {u"ShowGLOMs", u"0"},
    {u"ProperNouns", u"Japanese"},
    {u"HonorPriority", u"1"},
    {u"UseFuzzy", u"0"},
    {u"AllowFuzzyMatchOfAnyFormality", u"0"},
    {u"FuzzyStrength", u"Closest"},
    {u"HandleInputEMailPrefixes", u"1"},
    {u"tech0", u"1"},
    {u"tech1", u"1"},
    {u"tech2", u"1"},
    {u"tech3", u"1"},
    {u"tech4", u"1"},
    {u"tech5", u"1"},
    {u"tech6", u"1"},
    {u"tech7", u"1"},
    {u"tech8", u"1"},
    {u"tech9", u"1"},
};

// Must stay below the tables it names, because objects in one source file are initialised in the
// order of their definitions. It has static storage, so it outlasts the engine objects made while
// the program serves.
const server::EngineObjectTexts kTexts{kDescription, kMainSystemDictionary, kNamedDefaults};

} // namespace

// Takes the dictionary list from the process's list files and delegates, so both ways of
// construction go through the same base initialisation.
TranslationEngine::TranslationEngine() : TranslationEngine(ProcessListFiles().defaultDictionaries) {}

// The list is taken by value and moved on to the base, so a caller that passes a temporary pays
// for no extra copy, and one that passes its own vector keeps it unchanged.
TranslationEngine::TranslationEngine(std::vector<std::u16string> defaultDictionaries)
    : TranslationEngineObject(kTexts, std::move(defaultDictionaries))
{
}

} // namespace enja
