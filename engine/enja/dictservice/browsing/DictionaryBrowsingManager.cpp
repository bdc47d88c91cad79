/*
 * Answers a client's requests about dictionaries, starting from the preferences object given at
 * creation. The list getters return the supported look-up names, and Lookup passes a request and
 * its callback on. The getters for size, entry count and modifiability check their result pointer,
 * then share ReadDictionaryInfo, which finds the named dictionary and hands its information to a
 * small reader. Change watchers live in a shared object registered at construction, which the add
 * and remove calls then alter.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dict/DictionaryInfo.h"
#include "engine/enja/dictservice/DictionaryBrowsingSchema.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/browsing/DictionaryLookup.h"
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"

#include <algorithm>
#include <limits>
#include <new>

namespace enja {

namespace {

HRESULT ListResult(const std::vector<std::u16string>& names, VARIANT* result)
{
    if (result == nullptr)
        return E_POINTER;
    return GuardedCall([&] { StringsToVariantArray(names, result); });
}

} // namespace

DictionaryBrowsingManager::DictionaryBrowsingManager(IDispatch* preferences)
    : preferences_(preferences), watchers_(std::make_shared<ManagerWatchers>(preferences))
{
    // The registered object is the same one that AddDictionaryWatcher and RemoveDictionaryWatcher
    // change, so a later watcher needs no new registration.
    RegisterDictionaryChangeListener(watchers_);
}

// The caller receives a reference of its own and must release it. Null preferences would give a
// null result with S_OK.
HRESULT DictionaryBrowsingManager::get_TranslationPreferencesObject(IDispatch** transPrefs)
{
    if (transPrefs == nullptr)
        return E_POINTER;
    *transPrefs = preferences_.Get();
    if (*transPrefs != nullptr)
        (*transPrefs)->AddRef();
    return S_OK;
}

HRESULT DictionaryBrowsingManager::get_DictionaryBrowsingSchema(IDispatch** schema)
{
    if (schema == nullptr)
        return E_POINTER;
    *schema = nullptr;
    // The non-throwing form reports exhausted memory as null, which becomes an HRESULT here, since
    // this method has no GuardedCall around it.
    DictionaryBrowsingSchema* made = new (std::nothrow) DictionaryBrowsingSchema();
    if (made == nullptr)
        return E_OUTOFMEMORY;
    made->AddRef();
    *schema = made;
    return S_OK;
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupOns(VARIANT* lookupOns)
{
    return ListResult(SupportedLookupOns(), lookupOns);
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupModes(VARIANT* lookupModes)
{
    return ListResult(SupportedLookupModes(), lookupModes);
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupPOSes(VARIANT* lookupPOSes)
{
    return ListResult(SupportedLookupPOSes(), lookupPOSes);
}

HRESULT DictionaryBrowsingManager::Lookup(BSTR text, BSTR lookupOn, BSTR lookupMode, BSTR lookupPOS,
                                          IDispatch* lookupResultCallback)
{
    return GuardedCall([&] {
        // The four texts are copied into strings of the request, so it does not refer to the
        // caller's BSTRs.
        StartDictionaryLookup(preferences_.Get(), lookupResultCallback,
                              {std::u16string(TextOf(text)), std::u16string(TextOf(lookupOn)),
                               std::u16string(TextOf(lookupMode)), std::u16string(TextOf(lookupPOS))});
    });
}

HRESULT DictionaryBrowsingManager::get_EditorProgID(BSTR* progID)
{
    if (progID == nullptr)
        return E_POINTER;
    *progID = SysAllocString(u"");
    return *progID == nullptr ? E_OUTOFMEMORY : S_OK;
}

// Builds the dictionary set anew for each call, so it follows the current preferences. The reader
// runs while the set and the dictionary are still in scope, and should not keep the reference it
// is given.
template <class Read>
HRESULT DictionaryBrowsingManager::ReadDictionaryInfo(BSTR dictionaryName, Read&& read)
{
    return GuardedCall([&] {
        const PreferencesDictionarySet dictionaries(preferences_.Get());
        const Dictionary_EX dictionary = dictionaries.FindOpenDictionaryByName(TextOf(dictionaryName));
        auto* info = dynamic_cast<MiscelaneousDictionaryInfoInterface_*>(
            dictionary.GetInterface("MiscelaneousDictionaryInfoInterface"));
        // The cast gives null both for a missing interface and for one of another type, and either
        // becomes E_NOTIMPL.
        if (info == nullptr)
            throw E_NOTIMPL;
        read(*info);
    });
}

HRESULT DictionaryBrowsingManager::get_NumberOfEntries(BSTR dictionaryName, UINT* nEntries)
{
    if (nEntries == nullptr)
        return E_POINTER;
    return ReadDictionaryInfo(dictionaryName,
                              [&](MiscelaneousDictionaryInfoInterface_& info) { *nEntries = info.GetNumberOfEntries(); });
}

HRESULT DictionaryBrowsingManager::get_FileSize(BSTR dictionaryName, UINT* FileSize)
{
    if (FileSize == nullptr)
        return E_POINTER;
    // The size is capped before narrowing: 5,000,000,000 bytes are reported as 4,294,967,295,
    // where a bare cast would wrap to 705,032,704.
    return ReadDictionaryInfo(dictionaryName, [&](MiscelaneousDictionaryInfoInterface_& info) {
        *FileSize = static_cast<UINT>(
            std::min<std::uint64_t>(info.GetFileSize(), std::numeric_limits<UINT>::max()));
    });
}

HRESULT DictionaryBrowsingManager::get_Modifiable(BSTR dictionaryName, LONG* modifyable)
{
    if (modifyable == nullptr)
        return E_POINTER;
    return ReadDictionaryInfo(dictionaryName,
                              [&](MiscelaneousDictionaryInfoInterface_& info) { *modifyable = info.IsModifiable() ? 1 : 0; });
}

HRESULT DictionaryBrowsingManager::AddDictionaryWatcher(IDispatch* changeWatcher)
{
    return GuardedCall([&] { watchers_->Add(changeWatcher); });
}

HRESULT DictionaryBrowsingManager::RemoveDictionaryWatcher(IDispatch* changeWatcher)
{
    return GuardedCall([&] { watchers_->Remove(changeWatcher); });
}

HRESULT CreateDictionaryBrowsingManager(IDispatch* preferences, IDispatch** result)
{
    if (preferences == nullptr || result == nullptr)
        return E_INVALIDARG;
    *result = nullptr;
    // Construction also registers the watchers, so a throw there is caught here and *result stays
    // null. On success Detach passes the manager's reference to the caller.
    return GuardedCall([&] {
        com::ComPtr<DictionaryBrowsingManager> manager = DictionaryBrowsingManager::Create(preferences);
        *result = static_cast<IDictionaryBrowsing_Lookup*>(manager.Detach());
    });
}

} // namespace enja
