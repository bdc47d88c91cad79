#include "engine/enja/prefs/TranslationPreferences.h"

#include "client/engine/TranslationPreferencesHelper.h"
#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/prefs/DictionaryNames.h"
#include "engine/enja/prefs/DictionaryPaths.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/text/CaseFold.h"
#include "engine/enja/services/DictionaryFileNames.h"
#include "platform/com/Bstr.h"
#include "platform/com/Storage.h"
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

// The stream of a storage that holds the record.
constexpr const OLECHAR* kContentsStream = u"CONTENTS";
// What GetSizeMax promises, whatever the set holds.
constexpr ULONGLONG kRecordSizeMax = 10240;

std::u16string_view TextOf(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

HRESULT CopyOut(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT Classify(BSTR name, DictionaryKind kind, LONG* valid)
{
    if (valid == nullptr)
        return E_POINTER;
    *valid = DictionaryKindOf(TextOf(name)) == kind ? 1 : 0;
    return S_OK;
}

bool IsJapanese(BSTR language)
{
    return TextOf(language) == u"Japanese";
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

HRESULT TranslationPreferences::get_Preference(BSTR prefName, BSTR* prefValue)
{
    if (prefValue == nullptr)
        return E_POINTER;
    *prefValue = nullptr;
    const std::optional<std::u16string> value = store_.Get(TextOf(prefName));
    if (!value)
        return E_INVALIDARG;
    return CopyOut(*value, prefValue);
}

HRESULT TranslationPreferences::put_Preference(BSTR prefName, BSTR value)
{
    return store_.Put(TextOf(prefName), TextOf(value));
}

HRESULT TranslationPreferences::ClearPreference(BSTR prefName)
{
    return store_.Clear(TextOf(prefName)) ? S_OK : E_INVALIDARG;
}

HRESULT TranslationPreferences::ClearAllPreferences()
{
    store_.ClearAll();
    return S_OK;
}

HRESULT TranslationPreferences::get_PreferenceTags(VARIANT* prefsTagNames)
{
    if (prefsTagNames == nullptr)
        return E_POINTER;
    VariantInit(prefsTagNames);
    return CopyingCall([&] { return com::MakeVariantArray(store_.Names(), VT_BSTR, prefsTagNames); });
}

HRESULT TranslationPreferences::get_ChangeCount(UINT* ChangeCount)
{
    if (ChangeCount == nullptr)
        return E_POINTER;
    *ChangeCount = store_.ChangeCount();
    return S_OK;
}

HRESULT TranslationPreferences::IncrementChangeCount()
{
    store_.IncrementChangeCount();
    return S_OK;
}

HRESULT TranslationPreferences::Clone(IDispatch** copiedPreferenceObject)
{
    if (copiedPreferenceObject == nullptr)
        return E_INVALIDARG;
    *copiedPreferenceObject = nullptr;
    return CopyingCall([&] {
        com::ComPtr<TranslationPreferences> copy = Create();
        for (const auto& [name, value] : store_.Values()) {
            const HRESULT hr = copy->store_.Put(name, value);
            if (FAILED(hr))
                return hr;
        }
        *copiedPreferenceObject = static_cast<ITranslationPreferences2*>(copy.Detach());
        return S_OK;
    });
}

HRESULT TranslationPreferences::MergeInPreferences(IDispatch* copyFromPreferenceObject)
{
    if (copyFromPreferenceObject == nullptr)
        return E_INVALIDARG;
    return CopyingCall([&] {
        com::ComPtr<ITranslationPreferences2> other;
        HRESULT hr = copyFromPreferenceObject->QueryInterface(IID_ITranslationPreferences2, other.ReleaseAndGetVoidAddress());
        if (FAILED(hr))
            return E_NOINTERFACE;
        com::Variant tags;
        hr = other->get_PreferenceTags(tags.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            return hr;
        std::vector<std::u16string> names;
        hr = com::ReadVariantArray(*tags.Get(), &names);
        if (FAILED(hr))
            return hr;
        for (const std::u16string& name : names) {
            com::Bstr value;
            const com::Bstr otherName(name);
            hr = other->get_Preference(otherName.Get(), value.ReleaseAndGetAddressOf());
            if (FAILED(hr))
                return hr;
            hr = store_.Put(name, value.View());
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    });
}

HRESULT TranslationPreferences::Validate(IDispatch* ErrorInterface)
{
    try {
        FillEmptyPreference(u"AutomaticallyAdjustLearningValuesBasedOnUserActions");
        FillEmptyPreference(u"HandleInputEMailPrefixes");
        ReplaceOldSystemDictionaries(ErrorInterface);
        com::ComPtr<IDispatch> self;
        QueryInterface(IID_IDispatch, self.ReleaseAndGetVoidAddress());
        DecorePrefsAccess(self.Get(), ErrorInterface, false).CopyRunSettings();
        return S_OK;
    } catch (...) {
        ReportChainFailure(ErrorInterface);
        return E_FAIL;
    }
}

void TranslationPreferences::FillEmptyPreference(std::u16string_view name)
{
    if (store_.Get(name).value_or(u"").empty())
        CheckPut(store_.Put(name, u"1"));
}

void TranslationPreferences::ReplaceOldSystemDictionaries(IDispatch* errorInterface)
{
    const client::ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(this));
    std::vector<std::u16string> list = helper.GetDictionaries();
    bool replaced = false;
    for (std::u16string& name : list) {
        if (text::AsciiToUpper(std::filesystem::path(name).extension().u16string()) != u".SD")
            continue;
        name = std::u16string(kBuiltinPrefix) + std::u16string(kMainSystemDictionaryFile);
        replaced = true;
        server::ITranslationErrorHelper(errorInterface).LogError(server::kSeverityNotice, kNewerDictionaryUsed);
    }
    if (replaced)
        helper.SetDictionaries(list);
}

HRESULT TranslationPreferences::ValidateDictionary(BSTR dictionaryName, IDispatch* ErrorInterface)
{
    try {
        ValidateDictionaryFile(TextOf(dictionaryName), ErrorInterface);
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
    std::lock_guard guard(configurationLock_);
    const ULONG change = store_.ChangeCount();
    if (configuration_ != nullptr && configurationChange_ == change)
        return configuration_;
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

HRESULT TranslationPreferences::IsSystemDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::System, valid);
}

HRESULT TranslationPreferences::IsTechnicalDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::Technical, valid);
}

HRESULT TranslationPreferences::IsUserDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::User, valid);
}

HRESULT TranslationPreferences::IsTMADictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::TranslationMemory, valid);
}

HRESULT TranslationPreferences::IsSEFDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::SentenceEnd, valid);
}

HRESULT TranslationPreferences::IsPreEditDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::PreEdit, valid);
}

HRESULT TranslationPreferences::IsPostEditDictionaryName(BSTR dictNameOrSuffix, LONG* valid)
{
    return Classify(dictNameOrSuffix, DictionaryKind::PostEdit, valid);
}

HRESULT TranslationPreferences::GetPrettySystemDictName(BSTR bstrFile, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return CopyingCall(
        [&] { return CopyOut(PrettySystemDictionaryName(TextOf(bstrFile), IsJapanese(bstrUILang)), bstrPrettyName); });
}

HRESULT TranslationPreferences::GetPrettyTechDictName(BSTR bstrFile, BSTR bstrUILang, BSTR* bstrPrettyName)
{
    return CopyingCall(
        [&] { return CopyOut(PrettyTechDictionaryName(TextOf(bstrFile), IsJapanese(bstrUILang)), bstrPrettyName); });
}

HRESULT TranslationPreferences::GetPrettyUserDictName(BSTR bstrFile, BSTR, BSTR* bstrPrettyName)
{
    return CopyingCall([&] { return CopyOut(FileBaseName(TextOf(bstrFile)), bstrPrettyName); });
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

HRESULT TranslationPreferences::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ITranslationPreferences2 ? S_OK : S_FALSE;
}

HRESULT TranslationPreferences::GetClassID(CLSID* classId)
{
    if (classId == nullptr)
        return E_POINTER;
    *classId = MizuEJTranslationEngineLib::CLSID_TranslationPreferences;
    return S_OK;
}

HRESULT TranslationPreferences::IsDirty()
{
    return store_.IsDirty() ? S_OK : S_FALSE;
}

HRESULT TranslationPreferences::Load(IStream* stream)
{
    return CopyingCall([&] { return store_.Load(stream); });
}

HRESULT TranslationPreferences::Save(IStream* stream, BOOL clearDirty)
{
    return CopyingCall([&] { return store_.Save(stream, clearDirty != FALSE); });
}

HRESULT TranslationPreferences::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size == nullptr)
        return STG_E_INVALIDPOINTER;
    size->QuadPart = kRecordSizeMax;
    return S_OK;
}

HRESULT TranslationPreferences::InitNew(IStorage* storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> contents;
    const HRESULT hr = storage->CreateStream(kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                             contents.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    store_.ClearDirty();
    return S_OK;
}

HRESULT TranslationPreferences::Load(IStorage* storage)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> contents;
    const HRESULT hr =
        storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, contents.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    return Load(contents.Get());
}

HRESULT TranslationPreferences::Save(IStorage* storage, BOOL)
{
    if (storage == nullptr)
        return STG_E_INVALIDPOINTER;
    com::ComPtr<IStream> contents;
    const HRESULT hr = storage->CreateStream(kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                             contents.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    return Save(contents.Get(), TRUE);
}

HRESULT TranslationPreferences::SaveCompleted(IStorage*)
{
    return S_OK;
}

HRESULT TranslationPreferences::HandsOffStorage()
{
    return S_OK;
}

} // namespace enja
