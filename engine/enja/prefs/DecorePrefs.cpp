/*
 * Reads the client's preferences into the record that a translation run works from.
 * BuildDecorePrefs first builds the dictionary chain, then hands its dictionaries and archives to
 * the run settings, and finally lets ApplyPreferenceSettings fill in the remaining choices.
 * Choices given as words go through small keyword tables, and an unknown word leaves the field as
 * it was. The auxiliary verbs have a table of their own, whose order fixes the layout of the
 * settings array.
 */
#include "engine/enja/prefs/DecorePrefs.h"

#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/prefs/DictionaryPaths.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace enja {

namespace {

struct Keyword {
    std::string_view name;
    std::int32_t value;
};

// The value of the keyword the preference holds, compared without regard to case.
std::optional<std::int32_t> KeywordValue(const PreferenceSet& set, std::string_view preference,
                                         std::initializer_list<Keyword> keywords)
{
    // Both sides are put into capitals, so "balanced" finds "Balanced". An empty value matches
    // nothing, since no table has an empty name, and so gives an empty result like an unknown
    // word.
    const std::string value = text::AsciiToUpper(set.GetString(preference));
    for (const Keyword& keyword : keywords)
        if (text::AsciiToUpper(keyword.name) == value)
            return keyword.value;
    return std::nullopt;
}

// When the word is unknown or absent the field keeps the value the caller's settings already had,
// so defaults belong in RunSettings and not here.
void SetFromKeyword(std::int32_t& field, const PreferenceSet& set, std::string_view preference,
                    std::initializer_list<Keyword> keywords)
{
    if (const std::optional<std::int32_t> value = KeywordValue(set, preference, keywords))
        field = *value;
}

// The name is the end of a preference name: "Canbe" is read from "AuxVerbCanbe". Renaming a form
// here therefore cuts it off from the stored preference.
struct AuxiliaryVerbForm {
    std::string_view name;
    std::initializer_list<std::string_view> keywords;
};

// The name completes "AutoSelectAuxVerb", a switch that covers all forms of the group at once.
struct AuxiliaryVerbGroup {
    std::string_view name;
    std::initializer_list<AuxiliaryVerbForm> forms;
};

// The nine groups and their 28 forms in the order of the settings block, with each form's
// choices in the order of their values (1, 2, ...).
const std::initializer_list<AuxiliaryVerbGroup> kAuxiliaryVerbGroups{
    {"Can",
     {{"Can", {"dekiru", "kamo", "kotoaru"}},
      {"Canbe", {"arieru", "dekiru", "kamo"}},
      {"Cannot", {"dekinai", "arienai"}},
      {"Cannotbe", {"hazunai", "dekinai", "arienai"}}}},
    {"Could",
     {{"Could", {"dekita", "takamo", "kotoaQta", "dekirudearou", "kamo", "arieru"}},
      {"Couldbe", {"arieta", "dekita", "takamo", "arieru", "dekiru", "kamo", "kotogaatta"}},
      {"Couldnot", {"dekinakaQta", "arienakaQta", "dekinai", "arienai"}},
      {"Couldnotbe", {"hazunakaQta", "dekinakaQta", "arienakaQta", "hazunai", "dekinai", "arienai"}}}},
    {"May",
     {{"May", {"dekiru", "temoyoi", "kamo", "beki", "baai", "koto"}},
      {"Maybe", {"kamo", "dekiru", "temoyoi", "baai", "koto"}},
      {"Maynot", {"dekinai", "kamo", "temoyoi", "naranai", "ikenai", "naibaai", "naikoto"}},
      {"Maynotbe", {"kamo", "dekinai", "temoyoi", "tehanaranai", "tehaikenai", "naibaai", "naikoto"}}}},
    {"Might",
     {{"Might", {"kamo", "temoyoi", "kamo.ta", "temoyokatta", "baai", "koto"}},
      {"Mightbe", {"kamo", "temoyoi", "kamo.ta", "temoyokatta", "baai", "koto"}},
      {"Mightnot", {"naikamo", "naidemoyoi", "kamosirenakaQta", "naidemoyokatta", "naibaai", "naikoto"}},
      {"Mightnotbe", {"kamo", "naidemoyoi", "kamosirenakaQta", "naidemoyokatta", "naibaai", "naikoto"}}}},
    {"Must",
     {{"Must", {"naranai", "ikenai", "tigai", "hituyou"}},
      {"Mustbe", {"tigai", "naranai", "ikenai", "hituyou"}},
      {"Mustnot", {"naranai", "ikenai", "naidekudasai"}},
      {"Mustnotbe", {"naranai", "ikenai", "hazunai", "naidekudasai"}}}},
    {"Will", {{"Will", {"dearou", "darou", "zero"}}}},
    {"Would", {{"Would", {"dearou", "darou"}}}},
    {"Shall", {{"Shall", {"dearou", "darou", "beki"}}, {"Shallnot", {"dearou", "darou", "naranai", "ikenai", "beki"}}}},
    {"Should",
     {{"Should", {"beki", "hazu", "hituyou"}},
      {"Shouldbe", {"beki", "hazu", "hituyou"}},
      {"Shouldnot", {"nanarai", "ikenai", "hazunai", "naidekudasai"}},
      {"Shouldnotbe", {"nanarai", "ikenai", "hazunai", "naidekudasai"}}}},
};

// The position (from 1) of the form's choice in its list; 0 for none or an unknown one.
std::int32_t AuxiliaryVerbChoice(const PreferenceSet& set, const AuxiliaryVerbForm& form)
{
    // The result is a place in this form's own list, so the same word can give different numbers:
    // "tigai" is 3 for "Must" but 1 for "Mustbe". Inserting a keyword anywhere but at the end
    // changes the meaning of the numbers after it.
    const std::string value = text::AsciiToUpper(set.GetString("AuxVerb" + std::string(form.name)));
    std::int32_t position = 0;
    for (std::string_view keyword : form.keywords) {
        ++position;
        if (!value.empty() && text::AsciiToUpper(keyword) == value)
            return position;
    }
    return 0;
}

void ApplyAuxiliaryVerbs(const PreferenceSet& set, framework::RunSettings& settings)
{
    // The index runs on across the groups: the forms of "Can" fill slots 0 to 3, those of "Could"
    // 4 to 7, and those of "Should" the last four, 24 to 27. Moving or inserting a form in the
    // table shifts all the slots after it, and a form beyond the array's size would be written
    // past its end.
    std::size_t index = 0;
    for (const AuxiliaryVerbGroup& group : kAuxiliaryVerbGroups) {
        const bool automatic = set.GetBool("AutoSelectAuxVerb" + std::string(group.name));
        // With the automatic choice on, each form still gets its slot, filled with 0, the same
        // value as for no choice. Skipping the group instead would put the later forms into the
        // wrong slots.
        for (const AuxiliaryVerbForm& form : group.forms)
            settings.auxiliaryVerbs[index++] = automatic ? 0 : AuxiliaryVerbChoice(set, form);
    }
}

void ApplyTechnicalFields(const PreferenceSet& set, framework::RunSettings& settings)
{
    // The size of the settings array sets how many preferences are read, beginning with "tech0".
    for (std::size_t field = 0; field < settings.technicalFields.size(); ++field)
        settings.technicalFields[field] = set.GetBool("tech" + std::to_string(field));
}

std::filesystem::path UserSentenceEndFile(const PreferenceSet& set)
{
    // With the switch off the path is empty, even if a file name is still stored.
    if (!set.GetBool("UseUserSEF"))
        return {};
    return DictionaryNameToPath(text::ToUtf16(set.GetString("UserSEFFile_0")));
}

} // namespace

// The switches are overwritten on every call, while a keyword field changes only when its word is
// known. Dictionaries and translation memories are not touched here, so the caller can set them
// beforehand.
void ApplyPreferenceSettings(const PreferenceSet& set, framework::RunSettings& settings)
{
    // The number grows with speed and falls with quality: "Fastest" gives 100 and "Best" gives 0.
    SetFromKeyword(settings.speed, set, "TranslationSpeed",
                   {{"Fastest", 100}, {"Faster", 75}, {"Balanced", 50}, {"Better", 25}, {"Best", 0}});
    settings.showArts = set.GetBool("ShowArts");
    settings.transDialog = set.GetBool("TransDialog");
    settings.transParenAtEnd = set.GetBool("TransParenAtEnd");
    settings.shortenRepeatedLetters = set.GetBool("ShortenRepeatedLetters");
    SetFromKeyword(settings.politeness, set, "Politeness", {{"Da", 0}, {"Desu", 1}, {"Dearu", 2}});
    ApplyAuxiliaryVerbs(set, settings);
    ApplyTechnicalFields(set, settings);
    SetFromKeyword(settings.inputTextDomain, set, "InputTextDomainType", {{"General", 0}, {"Technical", 1}});
    SetFromKeyword(settings.theyTransType, set, "TheyTransType",
                   {{"Any", 0}, {"Human", 1}, {"NonHuman", 2}, {"Combined", 3}});
    SetFromKeyword(settings.digitTranslation, set, "DigitTranslation", {{"DBCS", 0}, {"ASCII", 1}, {"Unchanged", 2}});
    SetFromKeyword(settings.translationOfYou, set, "TranslationOfYou", {{"Include", 0}, {"Remove", 1}});
    settings.showGLOMs = set.GetBool("ShowGLOMs");
    SetFromKeyword(settings.properNouns, set, "ProperNouns", {{"English", 0}, {"Japanese", 1}, {"JapEng", 2}});
    // One preference drives both fields, so they are equal after this call.
    settings.honorPriority = settings.honorPriority2 = set.GetBool("HonorPriority");
    settings.useFuzzy = set.GetBool("UseFuzzy");
    settings.allowFuzzyMatchOfAnyFormality = set.GetBool("AllowFuzzyMatchOfAnyFormality");
    // A stricter word gives a higher number, from 50 for "Loose" to 85 for "Closest".
    SetFromKeyword(settings.fuzzyStrength, set, "FuzzyStrength",
                   {{"Loose", 50}, {"Similar", 60}, {"Close", 70}, {"Closest", 85}});
    // Assigned in either case, so an earlier path is cleared when the user's file is switched off.
    settings.userSentenceEndFile = UserSentenceEndFile(set);
}

// Nothing is caught here: an exception from any step goes to the caller, and the half-filled
// record is freed with its shared pointer. The caller gets the record as const, so it can be
// shared for reading but not changed through this pointer.
std::shared_ptr<const DecorePrefs> BuildDecorePrefs(IUnknown* preferences, IDispatch* errorInterface,
                                                    bool allowNoSystemDictionary)
{
    const PreferenceSet set(preferences);
    auto record = std::make_shared<DecorePrefs>();
    record->allowNoSystemDictionary = allowNoSystemDictionary;
    record->html = set.GetBool("HTML");
    record->sgml = set.GetBool("SGML");
    // The base address and the link prefix are read only for HTML; otherwise both fields stay as
    // the new record has them.
    if (record->html) {
        const client::ITranslationPreferences2Helper helper(preferences);
        record->htmlBaseURL = helper.GetPreference(std::u16string_view(u"HTMLBaseURL"));
        record->htmlLinkPrefix = helper.GetPreference(std::u16string_view(u"HTMLLinkPrefix"));
    }
    // Must come before the run settings are filled, because their dictionaries and archives are
    // taken from the chain that this call builds.
    BuildDictionaryChain(preferences, errorInterface, allowNoSystemDictionary, record->chain);
    // Reached only when the chain was built without an exception.
    record->dictionariesOpened = true;
    record->runSettings.dictionaries = MakeRunDictionaries(record->chain.dictionaries);
    record->runSettings.translationMemories = record->chain.archives;
    // Comes after the chain, so a failure to build the dictionaries ends the work before these
    // preferences are read.
    ApplyPreferenceSettings(set, record->runSettings);
    record->sgmlPublicDocType = set.GetString("SGMLPublicDocTypeID");
    return record;
}

} // namespace enja
