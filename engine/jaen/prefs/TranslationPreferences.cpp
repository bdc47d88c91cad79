/*
 * Classifies dictionary names by suffix, maps them to files on disk and builds the names clients
 * see, as the engine's part of the shared preference object. Validate walks the set's dictionaries
 * through ValidateDictionary, which relies on DictionaryKindOf and DictionaryFilePath; the first
 * failure ends the walk. The methods that hand out names go through DisplayName, so null checks
 * and the turning of exceptions into results sit in one place.
 */
#include "engine/jaen/prefs/TranslationPreferences.h"

#include "engine/framework/DataFolders.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/LibraryConfiguration.h"
#include "engine/jaen/prefs/DictionaryDisplayNames.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace jaen {

namespace {

// The position is the kind: DictionaryKindOf casts the index to DictionaryKind, so this order must
// match the enum's values. ".WQUJE" at index 2 becomes the kind of value 2. get_DictionarySuffixes
// hands the list out in the same order.
constexpr std::array<std::u16string_view, 7> kSuffixes = {u".SDJE",  u".WQTJE", u".WQUJE", u".WQMJE",
                                                         u".SEFJE", u".PREJE", u".PSTJE"};

std::u16string_view FileNamePart(std::u16string_view name)
{
    const std::size_t separator = name.find_last_of(u"\\/:");
    return separator == std::u16string_view::npos ? name : name.substr(separator + 1);
}

std::filesystem::path InFolder(std::string_view userDataFolder, std::u16string_view file)
{
    return framework::GetUserDataSubfolder(userDataFolder) / text::ToUtf8(file);
}

// The validation's end at the first dictionary that cannot be used.
struct UnusableDictionary {};

constexpr std::u16string_view kEMailPrefixesName = u"HandleInputEMailPrefixes";
constexpr LONG kCannotOpenDictionaryError = 2;

// Names the dictionary that cannot be opened; a failing report is ignored.
void ReportUnusableDictionary(IDispatch* errorInterface, const std::u16string& name) noexcept
{
    // The function is noexcept, so an exception that got past this block would end the process.
    try {
        server::ITranslationErrorHelper(errorInterface)
            .LogError(server::kSeverityError, kCannotOpenDictionaryError, {com::Variant(name), {}, {}, {}});
    } catch (...) {
    }
}

} // namespace

std::optional<DictionaryKind> DictionaryKindOf(std::u16string_view name)
{
    const std::u16string_view file = FileNamePart(name);
    // The last dot counts: "a.b.wquje" is judged by ".wquje" alone. A bare ".WQUJE" has its dot at
    // 0 and still matches.
    const std::size_t dot = file.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return std::nullopt;
    for (std::size_t i = 0; i < kSuffixes.size(); ++i)
        if (text::AsciiCompareNoCase(file.substr(dot), kSuffixes[i]) == 0)
            return static_cast<DictionaryKind>(i);
    return std::nullopt;
}

std::optional<std::filesystem::path> DictionaryFilePath(std::u16string_view name)
{
    const std::optional<DictionaryKind> kind = DictionaryKindOf(name);
    const std::u16string file = framework::GetFileNamePart(name);
    if (!kind || file.empty())
        return std::nullopt;
    // For the kinds the library keeps under its own extensions, only the base survives:
    // "MINE.WQUJE" becomes "MINE.jud" in the USER folder. Rule files keep their whole name, suffix
    // included.
    const std::u16string base = file.substr(0, file.rfind(u'.'));
    switch (*kind) {
    case DictionaryKind::TranslationMemory: return InFolder("JETranslation\\USER\\tm2_usr", base + u".tmd");
    case DictionaryKind::Technical: return GetTechDictFolder("TECH") / text::ToUtf8(base + u".jtd");
    case DictionaryKind::User: return InFolder("JETranslation\\USER", base + u".jud");
    case DictionaryKind::SentenceEnd: return InFolder("JETranslation\\SEF", file);
    case DictionaryKind::PreEdit: return InFolder("JETranslation\\PRE", file);
    case DictionaryKind::PostEdit: return InFolder("JETranslation\\POST", file);
    // System dictionaries have no path here, so a caller must tell them apart first, as
    // ValidateDictionary does, or take them for unknown names.
    case DictionaryKind::System: break;
    }
    return std::nullopt;
}

HRESULT TranslationPreferences::Validate(IDispatch* ErrorInterface)
{
    try {
        const client::ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(this));
        // Validation may change the set: a missing or empty value becomes "1", while any other
        // value stays. This comes before the dictionary checks, so it holds even when one of them
        // fails.
        if (helper.GetPreference(kEMailPrefixesName).empty())
            helper.SetPreference(kEMailPrefixesName, u"1");
        for (const std::u16string& name : helper.GetDictionaries()) {
            // Any result but S_OK counts as unusable. The dictionary is reported by name, then the
            // throw leads to the handler below, which makes the general failure report and returns
            // E_FAIL; later dictionaries go unchecked.
            if (ValidateDictionary(com::Bstr(name).Get(), ErrorInterface) != S_OK) {
                ReportUnusableDictionary(ErrorInterface, name);
                throw UnusableDictionary();
            }
        }
        return S_OK;
    } catch (...) {
        ReportRequestFailure(ErrorInterface);
        return E_FAIL;
    }
}

HRESULT TranslationPreferences::ValidateDictionary(BSTR dictionaryName, IDispatch*)
{
    return server::PreferenceCall([&] {
        // This check must come first: DictionaryFilePath gives nothing for a system dictionary,
        // which would end in E_FAIL.
        if (DictionaryKindOf(server::PreferenceText(dictionaryName)) == DictionaryKind::System)
            return S_OK;
        const std::optional<std::filesystem::path> path = DictionaryFilePath(server::PreferenceText(dictionaryName));
        std::error_code error;
        // The error_code overload turns a failed file query into false instead of an exception. A
        // folder of the same name does not count as a dictionary.
        return path && std::filesystem::is_regular_file(*path, error) ? S_OK : E_FAIL;
    });
}

HRESULT TranslationPreferences::get_DictionarySuffixes(VARIANT* DictionarySuffixes)
{
    if (DictionarySuffixes == nullptr)
        return E_INVALIDARG;
    // Sets the result to VT_EMPTY before any work that can fail. The old content is overwritten
    // without being released, so the caller must not pass a variant that still owns something.
    VariantInit(DictionarySuffixes);
    return server::PreferenceCall([&] {
        const std::vector<std::u16string> suffixes(kSuffixes.begin(), kSuffixes.end());
        return com::MakeVariantArray(suffixes, VT_BSTR, DictionarySuffixes);
    });
}

bool TranslationPreferences::NameIsOfKind(std::u16string_view name, server::DictionaryNameKind kind)
{
    // An unknown suffix gives an empty optional, which equals no kind, so the answer is false.
    return DictionaryKindOf(name) == kind;
}

namespace {

// Hands out a display name; exhausted memory gives E_OUTOFMEMORY.
template <class Name>
HRESULT DisplayName(BSTR* prettyName, Name&& name)
{
    if (prettyName == nullptr)
        return E_POINTER;
    *prettyName = nullptr;
    // The name arrives as a callable so that computing it, and not just copying it, runs inside
    // PreferenceCall. The result was nulled before, so a failure while computing leaves the caller
    // a null string.
    return server::PreferenceCall([&] { return com::Bstr(name()).CopyTo(prettyName); });
}

} // namespace

HRESULT TranslationPreferences::GetPrettySystemDictName(BSTR, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return DisplayName(bstrPrettyName, [&] {
        return std::u16string(PrettySystemDictionaryName(IsJapaneseInterface(server::PreferenceText(bstrUILang))));
    });
}

HRESULT TranslationPreferences::GetPrettyUserDictName(BSTR bstrFile, BSTR, BSTR* bstrPrettyName)
{
    return DisplayName(bstrPrettyName, [&] { return PrettyUserDictionaryName(server::PreferenceText(bstrFile)); });
}

HRESULT TranslationPreferences::GetPrettyUserTMAName(BSTR bstrFile, BSTR, BSTR* bstrPrettyName)
{
    return DisplayName(bstrPrettyName, [&] { return PrettyFileName(server::PreferenceText(bstrFile)); });
}

HRESULT TranslationPreferences::GetPrettyTechDictName(BSTR bstrFile, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return DisplayName(bstrPrettyName, [&] {
        const bool japanese = IsJapaneseInterface(server::PreferenceText(bstrUILang));
        // The list files are consulted only for Japanese; in other languages
        // PrettyTechDictionaryName ignores the list, so an empty one will do.
        return PrettyTechDictionaryName(server::PreferenceText(bstrFile), japanese,
                                        japanese ? EngineListFiles::OfProgram().TechDicts()
                                                 : std::vector<TechnicalDictionary>());
    });
}

HRESULT TranslationPreferences::GetPrettySEFDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    // Rule files share the translation memory's form, which keeps a closing "_", unlike a user
    // dictionary's.
    return GetPrettyUserTMAName(bstrFile, language, bstrPrettyName);
}

HRESULT TranslationPreferences::GetPrettyPreDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserTMAName(bstrFile, language, bstrPrettyName);
}

HRESULT TranslationPreferences::GetPrettyPostDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserTMAName(bstrFile, language, bstrPrettyName);
}

} // namespace jaen
