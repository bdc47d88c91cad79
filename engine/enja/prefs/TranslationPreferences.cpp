/*
 * Repairs, checks and caches a translation preference set and answers questions about dictionary
 * names. Validate first changes the stored values and then has the configuration built from the
 * result, while CachedDecorePrefs keeps that configuration under a lock until the store's change
 * count moves. Failures of dictionary files and of the build go to the caller's error object
 * through ReportChainFailure, and Validate, ValidateDictionary and GetCachedDecorePrefs turn
 * exceptions into result codes. The name methods touch neither the store nor the cached
 * configuration.
 */
#include "engine/enja/prefs/TranslationPreferences.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/prefs/DictionaryNames.h"
#include "engine/enja/prefs/DictionaryPaths.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/text/CaseFold.h"
#include "engine/enja/services/DictionaryFileNames.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace enja {

namespace {

// "Preference has been modified to use a newer dictionary."
constexpr LONG kNewerDictionaryUsed = 32;
constexpr WORD kFirstUserDictionaryCounter = 10000;
constexpr int kFirstArchiveId = 1000;

std::atomic<std::uint32_t> nextObjectNumber{1};

void CheckPut(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// Opens the named dictionary or rule file as a translation would and lets it go again; a
// system dictionary is looked for in the program's folder only.
void ValidateDictionaryFile(std::u16string_view name, IDispatch* errorInterface)
{
    const std::u16string normalised = NormalizeDictionaryName(name);
    const std::filesystem::path path = DictionaryNameToPath(normalised);
    // A name that gave an empty path still reaches one of these opens and fails there like a
    // missing file. Rule files are opened for reading and no more; the other kinds go through
    // their own open functions.
    switch (DictionaryKindOf(normalised)) {
    case DictionaryKind::TranslationMemory:
        framework::OpenTBEDictionary(path, kFirstArchiveId);
        return;
    case DictionaryKind::SentenceEnd:
    case DictionaryKind::PreEdit:
    case DictionaryKind::PostEdit:
        if (!std::ifstream(path, std::ios::binary))
            throw client::FileException(path);
        return;
    default: {
        WORD counter = kFirstUserDictionaryCounter;
        OpenDictionaryFile(path, nullptr, errorInterface, counter);
    }
    }
}

HRESULT CopyOut(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

bool IsJapanese(BSTR language)
{
    return server::PreferenceText(language) == u"Japanese";
}

// A called method's failure as it stands; any other failure gives E_FAIL.
template <class Body>
HRESULT CopyingCall(Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace

TranslationPreferences::TranslationPreferences() : objectNumber_(nextObjectNumber++) {}

HRESULT TranslationPreferences::Validate(IDispatch* ErrorInterface)
{
    try {
        // The repairs must come before the build. They may change the store, and a configuration
        // built earlier would be out of date at once, so the next request would have to build it
        // again.
        FillEmptyPreference(u"AutomaticallyAdjustLearningValuesBasedOnUserActions");
        FillEmptyPreference(u"HandleInputEMailPrefixes");
        ReplaceOldSystemDictionaries(ErrorInterface);
        com::ComPtr<IDispatch> self;
        QueryInterface(IID_IDispatch, self.ReleaseAndGetVoidAddress());
        DecorePrefsAccess(self.Get(), ErrorInterface, false).CopyRunSettings();
        return S_OK;
    } catch (...) {
        // A failed build arrives here as kAlreadyReported and adds no second report; other
        // failures are reported here for the first time.
        ReportChainFailure(ErrorInterface);
        return E_FAIL;
    }
}

void TranslationPreferences::FillEmptyPreference(std::u16string_view name)
{
    // A missing value and an empty one are treated alike, while a stored "0" stays as it is.
    if (store_.Get(name).value_or(u"").empty())
        CheckPut(store_.Put(name, u"1"));
}

void TranslationPreferences::ReplaceOldSystemDictionaries(IDispatch* errorInterface)
{
    const client::ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(this));
    std::vector<std::u16string> list = helper.GetDictionaries();
    bool replaced = false;
    for (std::u16string& name : list) {
        // The whole extension is compared without regard to case: "Old.SD" and "old.sd" are
        // replaced, while ".sdej" becomes ".SDEJ" and is left alone.
        if (text::AsciiToUpper(std::filesystem::path(name).extension().u16string()) != u".SD")
            continue;
        name = std::u16string(kBuiltinPrefix) + std::u16string(kMainSystemDictionaryFile);
        replaced = true;
        server::ITranslationErrorHelper(errorInterface).LogError(server::kSeverityNotice, kNewerDictionaryUsed);
    }
    // The new names sit at the old positions, so the order of the list is kept, and a list without
    // old entries is not written back.
    if (replaced)
        helper.SetDictionaries(list);
}

HRESULT TranslationPreferences::ValidateDictionary(BSTR dictionaryName, IDispatch* ErrorInterface)
{
    try {
        ValidateDictionaryFile(server::PreferenceText(dictionaryName), ErrorInterface);
        return S_OK;
    } catch (...) {
        ReportChainFailure(ErrorInterface);
        return E_FAIL;
    }
}

HRESULT TranslationPreferences::GetCachedDecorePrefs(IUnknown* ErrorInterface, INT* pDecorePrefs, LONG allowNoSD)
{
    if (pDecorePrefs != nullptr)
        *pDecorePrefs = 0;
    try {
        com::ComPtr<IDispatch> errors;
        if (ErrorInterface != nullptr)
            ErrorInterface->QueryInterface(IID_IDispatch, errors.ReleaseAndGetVoidAddress());
        CachedDecorePrefs(errors.Get(), allowNoSD != 0);
        return S_OK;
    } catch (HRESULT hr) {
        // The mark of a reported failure passes through unchanged, so the caller can tell that its
        // error object already holds the report.
        return hr;
    } catch (...) {
        return server::HResultOfCurrentException();
    }
}

HRESULT TranslationPreferences::GetInternalObjectID(INT* pid, INT* thisPtr)
{
    if (pid == nullptr || thisPtr == nullptr)
        return E_POINTER;
    *pid = static_cast<INT>(::getpid());
    *thisPtr = static_cast<INT>(objectNumber_);
    return S_OK;
}

std::shared_ptr<const DecorePrefs> TranslationPreferences::CachedDecorePrefs(IDispatch* errorInterface,
                                                                             bool allowNoSystemDictionary)
{
    // Held through the whole build, so threads that ask at the same time wait and share one
    // configuration instead of each building one.
    std::lock_guard guard(configurationLock_);
    // The count is read before the build. If it is 5 here and another thread's Put makes it 6
    // while the build reads the set, the result is stored under 5 and the next call builds again.
    // A count read afterwards would pass a partly old configuration off as current.
    const ULONG change = store_.ChangeCount();
    // allowNoSystemDictionary takes no part in this comparison: a configuration built with it set
    // also answers a later call without it, as long as the set is unchanged.
    if (configuration_ != nullptr && configurationChange_ == change)
        return configuration_;
    // Dropping the old configuration first means that a failed build leaves nothing cached and the
    // next call tries again. Runs that hold the old one keep it alive through their shared
    // pointer.
    configuration_.reset();
    try {
        configuration_ = BuildDecorePrefs(static_cast<ITranslationPreferences2*>(this), errorInterface,
                                          allowNoSystemDictionary);
    } catch (...) {
        ReportChainFailure(errorInterface);
        throw server::kAlreadyReported;
    }
    configurationChange_ = change;
    return configuration_;
}

HRESULT TranslationPreferences::get_DictionarySuffixes(VARIANT* DictionarySuffixes)
{
    if (DictionarySuffixes == nullptr)
        return E_POINTER;
    VariantInit(DictionarySuffixes);
    return CopyingCall([&] {
        const std::vector<std::u16string> suffixes(kDictionarySuffixes.begin(), kDictionarySuffixes.end());
        return com::MakeVariantArray(suffixes, VT_BSTR, DictionarySuffixes);
    });
}

bool TranslationPreferences::NameIsOfKind(std::u16string_view name, server::DictionaryNameKind kind)
{
    // The value of kind is the index into this table, so its order must match the enumerators of
    // server::DictionaryNameKind; a kind inserted in just one of them would shift the answers.
    constexpr DictionaryKind kKinds[] = {DictionaryKind::System,      DictionaryKind::Technical,
                                         DictionaryKind::User,        DictionaryKind::TranslationMemory,
                                         DictionaryKind::SentenceEnd, DictionaryKind::PreEdit,
                                         DictionaryKind::PostEdit};
    return DictionaryKindOf(name) == kKinds[static_cast<std::size_t>(kind)];
}

HRESULT TranslationPreferences::GetPrettySystemDictName(BSTR bstrFile, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return CopyingCall(
        [&] { return CopyOut(PrettySystemDictionaryName(server::PreferenceText(bstrFile), IsJapanese(bstrUILang)), bstrPrettyName); });
}

HRESULT TranslationPreferences::GetPrettyTechDictName(BSTR bstrFile, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return CopyingCall(
        [&] { return CopyOut(PrettyTechDictionaryName(server::PreferenceText(bstrFile), IsJapanese(bstrUILang)), bstrPrettyName); });
}

HRESULT TranslationPreferences::GetPrettyUserDictName(BSTR bstrFile, BSTR, BSTR* bstrPrettyName)
{
    return CopyingCall([&] { return CopyOut(FileBaseName(server::PreferenceText(bstrFile)), bstrPrettyName); });
}

HRESULT TranslationPreferences::GetPrettyUserTMAName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserDictName(bstrFile, language, bstrPrettyName);
}

HRESULT TranslationPreferences::GetPrettySEFDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserDictName(bstrFile, language, bstrPrettyName);
}

HRESULT TranslationPreferences::GetPrettyPreDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserDictName(bstrFile, language, bstrPrettyName);
}

HRESULT TranslationPreferences::GetPrettyPostDictName(BSTR bstrFile, BSTR language, BSTR* bstrPrettyName)
{
    return GetPrettyUserDictName(bstrFile, language, bstrPrettyName);
}

} // namespace enja
