// The wrapper's application of a request's preferences: library options, dictionary lists,
// the learning dictionary and the pre- and post-edit rule files.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/framework/DataFolders.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace jaen {
namespace {

// Each name serves both as the preference's key and as the library option's name. The array size
// must match the list: fewer than 24 names would leave null pointers at the end, which
// ApplyPreferences would pass on as names.
constexpr std::array<const char*, 24> kOptionNames = {
    "BCON_DELIM",    "DOCU_KIND",       "ENGM_COMPN",         "ENGM_TITLE_CAP", "GENE_ARTCL",   "GENE_IMP",
    "GENE_LIST",     "GENE_NADONO",     "IMP_SUBJ",           "KATA_ROMAN",     "META_HEADER_FIX", "MULTIDIC_SRCH_MODE",
    "PARS_SAHEN",    "SOKUON_MODE",     "TRAN_ABBR",          "TRAN_CST",       "TRAN_NIHA",    "TRAN_NO_SUBJ",
    "TRAN_RENGO",    "TRAN_SAHEN",      "TRAN_SAHEN_TITLE",   "TRAN_SARETA",    "TRAN_TEIRU_PF", "TRAN_TEIRU_PG"};

// Stands for an empty dictionary list when an option is set, and is filtered out again when the
// offered dictionaries are read back.
constexpr const char* kNothingChosen = "<DO-NOT-USE>";
constexpr std::string_view kFilePrefix = "file:///";

// A dictionary name upper-cased as Windows upper-cases it: every letter by Unicode's simple
// (one-to-one) mapping, full-width Latin (U+FF41..U+FF5A), Latin-1, Greek and Cyrillic
// included; a letter whose upper case would be longer (ß) stays as it is.
std::u16string UpperCaseName(std::u16string_view name)
{
    std::u16string upper;
    upper.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        UChar32 c;
        // Reads a whole code point and moves `i` on by one or two units, so a surrogate pair is
        // mapped as one letter. A lone surrogate comes through unchanged.
        U16_NEXT(name.data(), i, name.size(), c);
        const UChar32 mapped = u_toupper(c);
        if (U_IS_BMP(mapped)) {
            upper += static_cast<char16_t>(mapped);
        } else {
            upper += static_cast<char16_t>(U16_LEAD(mapped));
            upper += static_cast<char16_t>(U16_TRAIL(mapped));
        }
    }
    return upper;
}

// Only a number other than zero switches on: "1" does, while "0", an empty value and "true" do
// not, since atoi gives 0 for text without leading digits.
bool SwitchOn(const client::ITranslationPreferences2Helper& preferences, std::string_view name)
{
    return std::atoi(preferences.GetPreference(name).c_str()) != 0;
}

// The file name without folder and extension, in code page 932.
std::string BaseName(std::u16string_view name)
{
    std::u16string file = framework::GetFileNamePart(name);
    // Only the last extension goes: "a.b.WQUJE" becomes "a.b", and a name without a dot stays
    // whole.
    const std::size_t dot = file.rfind(u'.');
    if (dot != std::u16string::npos)
        file.erase(dot);
    return text::FromUtf16(file, 932);
}

bool HasExtension(std::u16string_view name, std::u16string_view extension)
{
    // The length is compared first because the subtraction would wrap for a name shorter than the
    // extension, and substr would then throw.
    return name.size() >= extension.size() &&
           text::AsciiCompareNoCase(name.substr(name.size() - extension.size()), extension) == 0;
}

// Names beyond the limit are dropped without an error, so the caller's order decides which
// survive: "a", "b", "c" with a limit of 2 give "a/b".
std::string Joined(const std::vector<std::string>& names, std::size_t limit)
{
    std::string joined;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i)
        joined += (i ? "/" : "") + names[i];
    return joined.empty() ? kNothingChosen : joined;
}

} // namespace

void RerurivEngineWrapper::ApplyPreferences(IUnknown* preferences, bool skipExtras)
{
    base::CriticalSectionLock own(lock_);
    const client::ITranslationPreferences2Helper prefs(preferences);
    // Every option is carried over on each call, with the preference's value passed on as it is
    // read; SetEnvOption skips those that already match.
    for (const char* name : kOptionNames)
        SetEnvOption(name, text::FromUtf16(prefs.GetPreference(text::FromUtf8(name)), 932));
    // Replaces the list of the previous request, so that nothing from it carries over.
    // Dictionaries() later gives this list with any built-in ones added below.
    dictionaries_ = prefs.ReadNumberedList("Dictionary_");
    std::vector<std::string> users, techs, memories;
    if (!skipExtras) {
        // The learning dictionary goes in first, so the limit on user dictionaries cannot cut it
        // off.
        if (std::optional<std::string> learning = LearningDictionary(prefs))
            users.push_back(*learning);
        // Built-in dictionaries follow the request's own and are therefore the first to be dropped
        // when a list exceeds its limit.
        for (std::u16string& builtIn : GetBuiltInDictionaries())
            dictionaries_.push_back(std::move(builtIn));
        ApplyRuleFile(prefs, "UsePreEdit", "PreEditFile_", "JETranslation\\PRE", preEditor_);
        preEditor_.SetNoTranslateMarks(u"┣", u"┫");
        ApplyRuleFile(prefs, "UsePostEdit", "PostEditFile_", "JETranslation\\POST", postEditor_);
    }
    // The extension, in any ASCII case, decides the library list, and order is kept within each. A
    // name with another extension stays in dictionaries_ but reaches no library option.
    for (const std::u16string& name : dictionaries_) {
        if (HasExtension(name, u".WQUJE"))
            users.push_back(BaseName(name));
        else if (HasExtension(name, u".WQTJE"))
            techs.push_back(BaseName(name));
        else if (HasExtension(name, u".WQMJE"))
            memories.push_back(BaseName(name));
    }
    // The user list is never sent empty: with the default "transac.jud" the library gets "transac"
    // instead of the placeholder that Joined would give.
    if (users.empty())
        users.push_back(BaseName(text::ToUtf16(dummyUserDictionary_, 932)));
    SetUserDictionaries(users);
    SetTechDictionaries(techs);
    // With skipExtras the memories collected above are not sent, and DICT_TM keeps the value it
    // had.
    if (!skipExtras)
        SetMemoryDictionaries(memories);
}

std::optional<std::string> RerurivEngineWrapper::LearningDictionary(
    const client::ITranslationPreferences2Helper& preferences)
{
    if (!SwitchOn(preferences, "UseLearning"))
        return std::nullopt;
    // Only the first file of the list is used.
    const std::vector<std::u16string> files = preferences.ReadNumberedList("LearningFile_");
    if (files.empty())
        return std::nullopt;
    std::string base = BaseName(files.front());
    // Creation is attempted on every application. The result is tested here instead of through
    // Check: 701 is accepted like 0, and any other code leaves the learning dictionary out while
    // the request goes on.
    const int result = L().mt_dic_create_new_transdic(1, base.c_str());
    if (result != 0 && result != 701)
        return std::nullopt;
    return base;
}

// The rule file is the first of the list, taken by its file name alone inside the rule
// folder: a name from a preference set never reaches a file elsewhere.
void RerurivEngineWrapper::ApplyRuleFile(const client::ITranslationPreferences2Helper& preferences,
                                         const char* switchName, const char* listPrefix, std::string_view folder,
                                         client::PrePostTranslateEditor& editor)
{
    // A switch that is off, or an empty list below, returns without touching the editor;
    // ClearRules is what empties it.
    if (!SwitchOn(preferences, switchName))
        return;
    const std::vector<std::u16string> files = preferences.ReadNumberedList(listPrefix);
    if (files.empty())
        return;
    const std::u16string file = framework::GetFileNamePart(files.front());
    // An empty name would make the path below the rule folder itself, so the rules are cleared and
    // nothing is loaded.
    if (file.empty()) {
        editor.ClearEntries();
        return;
    }
    editor.PPED_LoadEntries(framework::GetUserDataSubfolder(folder) / text::ToUtf8(file), true);
}

void RerurivEngineWrapper::SetEnvOption(const std::string& name, const std::string& value)
{
    // ApplyPreferences calls this with the lock already held, so lock_ must let the same thread
    // enter again.
    base::CriticalSectionLock own(lock_);
    MtEnvValue current{};
    Check(L().mt_get_env_value(1, name.c_str(), &current));
    // A null current value counts as different, so the option is then set even to an empty string.
    if (current.value && value == current.value)
        return;
    // The option only points into `name` and `value`, which outlive the call.
    const MtEnvOption option{name.c_str(), value.c_str(), {}};
    Check(L().mt_set_new_env(1, &option));
}

void RerurivEngineWrapper::SetDictionaryOption(const char* option, const std::vector<std::string>& baseNames,
                                               std::size_t limit)
{
    SetEnvOption(option, Joined(baseNames, limit));
}

void RerurivEngineWrapper::SetUserDictionaries(const std::vector<std::string>& baseNames)
{
    // The limit includes the learning dictionary: with it and 15 others, the last one is dropped.
    SetDictionaryOption("DICT_USER", baseNames, 15);
}

void RerurivEngineWrapper::SetTechDictionaries(const std::vector<std::string>& baseNames)
{
    SetDictionaryOption("DICT_TECH", baseNames, 16);
}

void RerurivEngineWrapper::SetMemoryDictionaries(const std::vector<std::string>& baseNames)
{
    SetDictionaryOption("DICT_TM", baseNames, 8);
}

std::vector<std::string> RerurivEngineWrapper::OfferedValues(const std::string& option)
{
    MtEnvValue offered{};
    Check(L().mt_get_possible_env_value(1, option.c_str(), &offered));
    std::vector<std::string> values;
    // The library's array ends with a null pointer, and a null array gives an empty list. The
    // texts are copied into strings of our own. No lock is taken here, so callers must hold it.
    for (const char* const* value = offered.values; value && *value; ++value)
        values.emplace_back(*value);
    return values;
}

std::vector<std::u16string> RerurivEngineWrapper::GetOfferedDictionaries(const std::string& option)
{
    base::CriticalSectionLock own(lock_);
    std::vector<std::u16string> names;
    for (const std::string& value : OfferedValues(option)) {
        // A trailing underscore marks a learning dictionary: "ABC_" is left out here and given by
        // GetOfferedLearningDictionaries, which uses the opposite test. "transac" is the default
        // dummy dictionary's base name.
        if (text::AsciiCompareNoCase(value, kNothingChosen) == 0 || text::AsciiCompareNoCase(value, "transac") == 0 ||
            (!value.empty() && value.back() == '_'))
            continue;
        names.push_back(UpperCaseName(text::ToUtf16(value, 932)));
    }
    return names;
}

std::vector<std::u16string> RerurivEngineWrapper::GetOfferedLearningDictionaries()
{
    base::CriticalSectionLock own(lock_);
    std::vector<std::u16string> names;
    // Upper-casing comes after the test and keeps the underscore, so the names given still end in
    // it.
    for (const std::string& value : OfferedValues("DICT_USER"))
        if (!value.empty() && value.back() == '_')
            names.push_back(UpperCaseName(text::ToUtf16(value, 932)));
    return names;
}

} // namespace jaen
