// What both engines' translation preference objects share: the named string values read,
// changed, copied and merged through ITranslationPreferences2, and the set saved into and
// loaded from a client's stream (IPersistStream) or storage (IPersistStorage, whose stream
// "CONTENTS" holds the record) in the record both engines write, and dictionary names told
// apart by kind. Each engine's object derives from PreferenceObject with itself and its
// further interfaces, implements the validation members of ITranslationPreferences2, its
// suffixes and NameIsOfKind, and gives its class identifier and its conventions (kClassId,
// kConventions) as static members. Every object keeps the server running while it
// lives; every operation takes the set's lock.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/PreferenceStore.h"
#include "engine/server/ServerLock.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Where the two engines' objects answer differently.
struct PreferenceObjectConventions {
    HRESULT nullOutResult;      // of get_Preference and get_PreferenceTags given no place for the result
    bool loadCountsChange;      // whether a loaded record counts as a change of the set
    bool mergeTakesVanishedAsEmpty; // a name the other set no longer has merges as an empty value
    HRESULT loadFailure;        // of a stream load that fails other than by its record
    HRESULT saveFailure;        // of a stream save that fails other than by the stream
};

// The kinds of dictionary the classification members of ITranslationPreferences2 ask for.
enum class DictionaryNameKind { System, Technical, User, TranslationMemory, SentenceEnd, PreEdit, PostEdit };

// Declares the members of ITranslationPreferences2 that each engine's object implements.
#define TRANSLATION_PREFERENCES_ENGINE_METHODS \
    HRESULT Validate(IDispatch* ErrorInterface) override; \
    HRESULT ValidateDictionary(BSTR dictionaryName, IDispatch* ErrorInterface) override; \
    HRESULT get_DictionarySuffixes(VARIANT* DictionarySuffixes) override; \
    /* Whether a dictionary name, or a bare suffix, is of the kind. */ \
    static bool NameIsOfKind(std::u16string_view name, server::DictionaryNameKind kind);

// The text of a BSTR (empty for null).
inline std::u16string_view PreferenceText(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

// A called method's failure as it stands; exhausted memory gives E_OUTOFMEMORY, any other
// failure `otherwise`.
template <class Body>
HRESULT PreferenceCall(Body&& body, HRESULT otherwise = E_FAIL) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return otherwise;
    }
}

template <class Derived, class... Interfaces>
class PreferenceObject
    : public com::ComObject<Derived, ITranslationPreferences2, ISupportErrorInfo, IPersistStorage, IPersistStream,
                            Interfaces...> {
public:
    using ObjectBase = com::ComObject<Derived, ITranslationPreferences2, ISupportErrorInfo, IPersistStorage,
                                      IPersistStream, Interfaces...>;

    HRESULT get_Preference(BSTR prefName, BSTR* prefValue) override
    {
        if (prefValue == nullptr)
            return Derived::kConventions.nullOutResult;
        *prefValue = nullptr;
        return PreferenceCall([&] {
            const std::optional<std::u16string> value = store_.Get(PreferenceText(prefName));
            return value ? com::Bstr(*value).CopyTo(prefValue) : E_INVALIDARG;
        });
    }

    HRESULT put_Preference(BSTR prefName, BSTR value) override
    {
        return PreferenceCall([&] { return store_.Put(PreferenceText(prefName), PreferenceText(value)); });
    }

    HRESULT ClearPreference(BSTR prefName) override
    {
        return PreferenceCall([&] { return store_.Clear(PreferenceText(prefName)) ? S_OK : E_INVALIDARG; });
    }

    HRESULT ClearAllPreferences() override
    {
        store_.ClearAll();
        return S_OK;
    }

    HRESULT get_PreferenceTags(VARIANT* prefsTagNames) override
    {
        if (prefsTagNames == nullptr)
            return Derived::kConventions.nullOutResult;
        VariantInit(prefsTagNames);
        return PreferenceCall([&] { return com::MakeVariantArray(store_.Names(), VT_BSTR, prefsTagNames); });
    }

    HRESULT get_ChangeCount(UINT* ChangeCount) override
    {
        if (ChangeCount == nullptr)
            return E_POINTER;
        *ChangeCount = store_.ChangeCount();
        return S_OK;
    }

    HRESULT IncrementChangeCount() override
    {
        store_.IncrementChangeCount();
        return S_OK;
    }

    HRESULT Clone(IDispatch** copiedPreferenceObject) override
    {
        if (copiedPreferenceObject == nullptr)
            return E_INVALIDARG;
        *copiedPreferenceObject = nullptr;
        return PreferenceCall([&] {
            com::ComPtr<Derived> copy = Derived::Create();
            for (const auto& [name, value] : store_.Values()) {
                const HRESULT hr = copy->Store().Put(name, value);
                if (FAILED(hr))
                    return hr;
            }
            *copiedPreferenceObject = static_cast<ITranslationPreferences2*>(copy.Detach());
            return S_OK;
        });
    }

    HRESULT MergeInPreferences(IDispatch* copyFromPreferenceObject) override
    {
        if (copyFromPreferenceObject == nullptr)
            return E_INVALIDARG;
        return PreferenceCall([&] {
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
                if (hr == E_INVALIDARG && Derived::kConventions.mergeTakesVanishedAsEmpty)
                    hr = S_OK;
                if (SUCCEEDED(hr))
                    hr = store_.Put(names[i], value.View());
            }
            return hr;
        });
    }

    HRESULT IsSystemDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::System, valid);
    }
    HRESULT IsTechnicalDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::Technical, valid);
    }
    HRESULT IsUserDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::User, valid);
    }
    HRESULT IsTMADictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::TranslationMemory, valid);
    }
    HRESULT IsSEFDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::SentenceEnd, valid);
    }
    HRESULT IsPreEditDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::PreEdit, valid);
    }
    HRESULT IsPostEditDictionaryName(BSTR name, LONG* valid) override
    {
        return Classify(name, DictionaryNameKind::PostEdit, valid);
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return riid == IID_ITranslationPreferences2 ? S_OK : S_FALSE;
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        if (classId == nullptr)
            return E_POINTER;
        *classId = Derived::kClassId;
        return S_OK;
    }

    // IsDirty serves both persistence interfaces.
    HRESULT IsDirty() override { return store_.IsDirty() ? S_OK : S_FALSE; }

    HRESULT Load(IStream* stream) override
    {
        return PreferenceCall([&] { return store_.Load(stream, Derived::kConventions.loadCountsChange); },
                              Derived::kConventions.loadFailure);
    }

    HRESULT Save(IStream* stream, BOOL clearDirty) override
    {
        return PreferenceCall([&] { return store_.Save(stream, clearDirty != FALSE); },
                              Derived::kConventions.saveFailure);
    }

    // What a saved record may take at the most, whatever the set holds.
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (size == nullptr)
            return STG_E_INVALIDPOINTER;
        size->QuadPart = kRecordSizeMax;
        return S_OK;
    }

    HRESULT InitNew(IStorage* storage) override
    {
        com::ComPtr<IStream> contents;
        const HRESULT hr = CreateContents(storage, contents);
        if (FAILED(hr))
            return hr;
        store_.ClearDirty();
        return S_OK;
    }

    HRESULT Load(IStorage* storage) override
    {
        if (storage == nullptr)
            return STG_E_INVALIDPOINTER;
        com::ComPtr<IStream> contents;
        const HRESULT hr = storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                               contents.ReleaseAndGetAddressOf());
        return FAILED(hr) ? hr : Load(contents.Get());
    }

    HRESULT Save(IStorage* storage, BOOL) override
    {
        com::ComPtr<IStream> contents;
        const HRESULT hr = CreateContents(storage, contents);
        return FAILED(hr) ? hr : Save(contents.Get(), TRUE);
    }

    HRESULT SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT HandsOffStorage() override { return S_OK; }

    // The set itself, for the engine's own use inside its process.
    PreferenceStore& Store() { return store_; }

protected:
    PreferenceObject() = default;
    ~PreferenceObject() override = default;

    ServerLockHolder serverLock_;
    PreferenceStore store_;

private:
    static constexpr const OLECHAR* kContentsStream = u"CONTENTS";
    static constexpr ULONGLONG kRecordSizeMax = 10240;

    static HRESULT Classify(BSTR name, DictionaryNameKind kind, LONG* valid)
    {
        if (valid == nullptr)
            return E_POINTER;
        *valid = Derived::NameIsOfKind(PreferenceText(name), kind) ? 1 : 0;
        return S_OK;
    }

    static HRESULT CreateContents(IStorage* storage, com::ComPtr<IStream>& contents)
    {
        if (storage == nullptr)
            return STG_E_INVALIDPOINTER;
        return storage->CreateStream(kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     contents.ReleaseAndGetAddressOf());
    }
};

} // namespace server
