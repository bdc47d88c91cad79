#include "engine/jaen/prefs/TranslationPreferences.h"

#include "engine/framework/DataFolders.h"
#include "client/engine/TranslationPreferencesHelper.h"
#include "engine/jaen/LibraryConfiguration.h"
#include "engine/jaen/server/RequestFailureReport.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"
#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace jaen {

namespace {

constexpr std::array<std::u16string_view, 7> kSuffixes = {u".SDJE",  u".WQTJE", u".WQUJE", u".WQMJE",
                                                         u".SEFJE", u".PREJE", u".PSTJE"};
constexpr const OLECHAR* kContentsStream = u"CONTENTS";
constexpr ULONGLONG kRecordSizeMax = 10240;

std::u16string_view TextOf(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

HRESULT Classify(BSTR name, DictionaryKind kind, LONG* valid)
{
    if (valid == nullptr)
        return E_POINTER;
    *valid = DictionaryKindOf(TextOf(name)) == kind ? 1 : 0;
    return S_OK;
}

// A called method's failure as it stands; any other failure gives `otherwise`.
template <class Body>
HRESULT Guarded(Body&& body, HRESULT otherwise = E_FAIL) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return otherwise;
    }
}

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
    const std::u16string base = file.substr(0, file.rfind(u'.'));
    switch (*kind) {
    case DictionaryKind::TranslationMemory: return InFolder("JETranslation\\USER\\tm2_usr", base + u".tmd");
    case DictionaryKind::Technical: return GetTechDictFolder("TECH") / text::ToUtf8(base + u".jtd");
    case DictionaryKind::User: return InFolder("JETranslation\\USER", base + u".jud");
    case DictionaryKind::SentenceEnd: return InFolder("JETranslation\\SEF", file);
    case DictionaryKind::PreEdit: return InFolder("JETranslation\\PRE", file);
    case DictionaryKind::PostEdit: return InFolder("JETranslation\\POST", file);
    case DictionaryKind::System: break;
    }
    return std::nullopt;
}

HRESULT TranslationPreferences::get_Preference(BSTR prefName, BSTR* prefValue)
{
    if (prefValue == nullptr)
        return E_INVALIDARG;
    *prefValue = nullptr;
    return Guarded([&] {
        const std::optional<std::u16string> value = store_.Get(TextOf(prefName));
        return value ? com::Bstr(*value).CopyTo(prefValue) : E_INVALIDARG;
    });
}

HRESULT TranslationPreferences::put_Preference(BSTR prefName, BSTR value)
{
    return Guarded([&] { return store_.Put(TextOf(prefName), TextOf(value)); });
}

HRESULT TranslationPreferences::ClearPreference(BSTR prefName)
{
    return Guarded([&] { return store_.Clear(TextOf(prefName)) ? S_OK : E_INVALIDARG; });
}

HRESULT TranslationPreferences::ClearAllPreferences()
{
    store_.ClearAll();
    return S_OK;
}

HRESULT TranslationPreferences::get_PreferenceTags(VARIANT* prefsTagNames)
{
    if (prefsTagNames == nullptr)
        return E_INVALIDARG;
    VariantInit(prefsTagNames);
    return Guarded([&] { return com::MakeVariantArray(store_.Names(), VT_BSTR, prefsTagNames); });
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
    return Guarded([&] {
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
    return Guarded([&] {
        com::ComPtr<ITranslationPreferences2> other;
        if (FAILED(copyFromPreferenceObject->QueryInterface(IID_ITranslationPreferences2,
                                                            other.ReleaseAndGetVoidAddress())))
            return E_NOINTERFACE;
        com::Variant tags;
        HRESULT hr = other->get_PreferenceTags(tags.ReleaseAndGetAddressOf());
        std::vector<std::u16string> names;
        if (SUCCEEDED(hr))
            hr = com::ReadVariantArray(*tags.Get(), &names);
        for (std::size_t i = 0; SUCCEEDED(hr) && i < names.size(); ++i) {
            com::Bstr value;
            hr = other->get_Preference(com::Bstr(names[i]).Get(), value.ReleaseAndGetAddressOf());
            if (hr == E_INVALIDARG)
                hr = S_OK; // a name the other set no longer has reads as empty
            if (SUCCEEDED(hr))
                hr = store_.Put(names[i], value.View());
        }
        return hr;
    });
}

HRESULT TranslationPreferences::Validate(IDispatch* ErrorInterface)
{
    try {
        const client::ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(this));
        if (helper.GetPreference(kEMailPrefixesName).empty())
            helper.SetPreference(kEMailPrefixesName, u"1");
        for (const std::u16string& name : helper.GetDictionaries()) {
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
    return Guarded([&] {
        if (DictionaryKindOf(TextOf(dictionaryName)) == DictionaryKind::System)
            return S_OK;
        const std::optional<std::filesystem::path> path = DictionaryFilePath(TextOf(dictionaryName));
        std::error_code error;
        return path && std::filesystem::is_regular_file(*path, error) ? S_OK : E_FAIL;
    });
}

HRESULT TranslationPreferences::get_DictionarySuffixes(VARIANT* DictionarySuffixes)
{
    if (DictionarySuffixes == nullptr)
        return E_INVALIDARG;
    VariantInit(DictionarySuffixes);
    return Guarded([&] {
        const std::vector<std::u16string> suffixes(kSuffixes.begin(), kSuffixes.end());
        return com::MakeVariantArray(suffixes, VT_BSTR, DictionarySuffixes);
    });
}

HRESULT TranslationPreferences::IsSystemDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::System, valid);
}

HRESULT TranslationPreferences::IsTechnicalDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::Technical, valid);
}

HRESULT TranslationPreferences::IsUserDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::User, valid);
}

HRESULT TranslationPreferences::IsTMADictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::TranslationMemory, valid);
}

HRESULT TranslationPreferences::IsSEFDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::SentenceEnd, valid);
}

HRESULT TranslationPreferences::IsPreEditDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::PreEdit, valid);
}

HRESULT TranslationPreferences::IsPostEditDictionaryName(BSTR name, LONG* valid)
{
    return Classify(name, DictionaryKind::PostEdit, valid);
}

HRESULT TranslationPreferences::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ITranslationPreferences2 ? S_OK : S_FALSE;
}

HRESULT TranslationPreferences::GetClassID(CLSID* classId)
{
    if (classId == nullptr)
        return E_POINTER;
    *classId = CLSID_JaEnTranslationPreferences;
    return S_OK;
}

HRESULT TranslationPreferences::IsDirty()
{
    return store_.IsDirty() ? S_OK : S_FALSE;
}

HRESULT TranslationPreferences::Load(IStream* stream)
{
    return Guarded([&] { return store_.Load(stream, false); }, STG_E_READFAULT);
}

HRESULT TranslationPreferences::Save(IStream* stream, BOOL clearDirty)
{
    return Guarded([&] { return store_.Save(stream, clearDirty != FALSE); }, STG_E_WRITEFAULT);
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
    const HRESULT hr = storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                           contents.ReleaseAndGetAddressOf());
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

} // namespace jaen
