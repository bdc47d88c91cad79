#include "engine/enja/prefs/TranslationPreferences.h"

#include "engine/enja/prefs/DictionaryNames.h"
#include "engine/enja/services/DictionaryFileNames.h"
#include "platform/com/Bstr.h"
#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"

#include <string>
#include <vector>

namespace enja {

namespace {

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

// Checking a set and its dictionaries needs the dictionary chain, which the engine does
// not build yet.
HRESULT TranslationPreferences::Validate(IDispatch*)
{
    return E_NOTIMPL;
}

HRESULT TranslationPreferences::ValidateDictionary(BSTR, IDispatch*)
{
    return E_NOTIMPL;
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
