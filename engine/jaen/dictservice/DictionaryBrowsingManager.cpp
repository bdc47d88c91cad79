/*
 * Answers a browsing client's COM calls by converting their raw arguments and passing the work to
 * the service's free functions and helper classes. The preferences object given at construction is
 * the starting point for look-ups, entry counts, validation and updates. Bodies that call into the
 * service run inside server::EngineMethod, whose HRESULT becomes the method's answer; the few
 * methods outside it use plain assignments or non-throwing allocation. The watcher list has its
 * own mutex, since calls that register and remove watchers may overlap.
 * CreateDictionaryBrowsingManager is the way in and hands the first reference to its caller.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/BrowsingVocabulary.h"
#include "engine/jaen/dictservice/DictionaryLookup.h"
#include "engine/jaen/dictservice/EntryExporter.h"
#include "engine/jaen/dictservice/EntryValidation.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingSchema.h"
#include "engine/jaen/dictservice/ServiceValues.h"
#include "engine/jaen/dictservice/UserDictionaryUpdate.h"
#include "engine/server/MethodBoundary.h"

#include <algorithm>
#include <new>

namespace jaen {

DictionaryBrowsingManager::DictionaryBrowsingManager(IDispatch* preferences) : preferences_(preferences) {}

HRESULT DictionaryBrowsingManager::get_TranslationPreferencesObject(IDispatch** transPrefs)
{
    if (transPrefs == nullptr)
        return E_POINTER;
    *transPrefs = preferences_.Get();
    // The out pointer carries a reference that the caller must release. A manager made without
    // preferences answers null with S_OK, so callers have to test the pointer as well as the
    // result.
    if (*transPrefs != nullptr)
        (*transPrefs)->AddRef();
    return S_OK;
}

HRESULT DictionaryBrowsingManager::get_DictionaryBrowsingSchema(IDispatch** schema)
{
    if (schema == nullptr)
        return E_POINTER;
    *schema = nullptr;
    // Allocation is non-throwing because this method runs outside server::EngineMethod, so no
    // exception may leave it. The out pointer is already null here, so E_OUTOFMEMORY never comes
    // with a stale pointer.
    DictionaryBrowsingSchema* made = new (std::nothrow) DictionaryBrowsingSchema();
    if (made == nullptr)
        return E_OUTOFMEMORY;
    // This reference belongs to the caller; the manager keeps none, and a second call makes a
    // second schema object.
    made->AddRef();
    *schema = made;
    return S_OK;
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupOns(VARIANT* lookupOns)
{
    return server::EngineMethod([&] { PutTexts(SupportedLookupOns(), lookupOns); });
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupModes(VARIANT* lookupModes)
{
    return server::EngineMethod([&] { PutTexts(SupportedLookupModes(), lookupModes); });
}

HRESULT DictionaryBrowsingManager::get_SupportedLookupPOSes(VARIANT* lookupPOSes)
{
    return server::EngineMethod([&] { PutTexts(SupportedLookupPOSes(), lookupPOSes); });
}

HRESULT DictionaryBrowsingManager::Lookup(BSTR text, BSTR lookupOn, BSTR lookupMode, BSTR lookupPOS,
                                          IDispatch* lookupResultCallback)
{
    return server::EngineMethod([&] {
        // The four texts are copied into strings of the request's own because the look-up goes on
        // after this call returns, when the caller may already have freed its BSTRs. The order
        // follows LookupRequest: lookupOn becomes the side, lookupPOS the part of speech.
        StartDictionaryLookup(preferences_.Get(), lookupResultCallback,
                              {std::u16string(TextOf(text)), std::u16string(TextOf(lookupOn)),
                               std::u16string(TextOf(lookupMode)), std::u16string(TextOf(lookupPOS))});
    });
}

HRESULT DictionaryBrowsingManager::get_NumberOfEntries(BSTR dictionaryName, UINT* nEntries)
{
    if (nEntries == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        // A session is opened for this one count and closed when the body ends. A negative count
        // is raised to 0 before the cast; without that, -1 would reach the client as 4294967295.
        // When the session or the count throws, the out value is left as the caller had it.
        EngineSession session(preferences_.Get(), 0, false);
        *nEntries = static_cast<UINT>(std::max(0, session.GetNumberOfEntries(TextOf(dictionaryName))));
    });
}

HRESULT DictionaryBrowsingManager::get_FileSize(BSTR, UINT* FileSize)
{
    // The dictionary name is ignored: any name gets size 0 with S_OK.
    if (FileSize == nullptr)
        return E_POINTER;
    *FileSize = 0;
    return S_OK;
}

HRESULT DictionaryBrowsingManager::get_Modifiable(BSTR dictionaryName, LONG* modifyable)
{
    if (modifyable == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        // Whether a dictionary may be changed depends solely on its name being that of a user
        // dictionary in the preferences. The helper is made anew for each call, and the answer is
        // 1 or 0, not VARIANT_TRUE, which is -1.
        const client::ITranslationPreferences2Helper helper(preferences_.Get());
        *modifyable = helper.IsUserDictionaryName(std::u16string(TextOf(dictionaryName))) ? 1 : 0;
    });
}

HRESULT DictionaryBrowsingManager::get_EditorProgID(BSTR* progID)
{
    return server::EngineMethod([&] { PutText(u"", progID); });
}

HRESULT DictionaryBrowsingManager::AddDictionaryWatcher(IDispatch* changeWatcher)
{
    return server::EngineMethod([&] {
        const std::lock_guard lock(watchersLock_);
        // Watchers are compared by pointer value, so registering the same pointer twice keeps one
        // entry, and one later removal is enough to drop it.
        const auto same = [&](const com::ComPtr<IDispatch>& held) { return held.Get() == changeWatcher; };
        if (std::none_of(watchers_.begin(), watchers_.end(), same))
            watchers_.emplace_back(changeWatcher);
    });
}

HRESULT DictionaryBrowsingManager::RemoveDictionaryWatcher(IDispatch* changeWatcher)
{
    return server::EngineMethod([&] {
        // The same mutex as in AddDictionaryWatcher, held across both the search and the erase, so
        // that the iterator found stays valid until it is used.
        const std::lock_guard lock(watchersLock_);
        const auto found = std::find_if(watchers_.begin(), watchers_.end(),
                                        [&](const com::ComPtr<IDispatch>& held) { return held.Get() == changeWatcher; });
        // Removing a watcher that was never registered changes nothing and is no error.
        if (found != watchers_.end())
            watchers_.erase(found);
    });
}

HRESULT DictionaryBrowsingManager::CreateNewUserDictionary(BSTR fileName)
{
    return server::EngineMethod([&] { CreateNewUserDictionaryFile(preferences_.Get(), TextOf(fileName)); });
}

HRESULT DictionaryBrowsingManager::NewEntry(IDispatch** udEntry)
{
    if (udEntry == nullptr)
        return E_POINTER;
    DictionaryBrowsingUDEntry* made = new (std::nothrow) DictionaryBrowsingUDEntry();
    // The reference taken here is the caller's. When allocation fails, the cast below turns the
    // null pointer into a null interface pointer, so the out value is always written.
    if (made != nullptr)
        made->AddRef();
    *udEntry = static_cast<IDictionaryLookupResultEntry*>(made);
    return S_OK;
}

// Any failure of the check itself, like a refusal, gives E_FAIL.
HRESULT DictionaryBrowsingManager::ValidateEntry(IDispatch* udEntry, IDispatch* udEntryErrorInterface)
{
    // Starts false so that an exception thrown before the verdict is known counts as a refusal in
    // the return below.
    bool valid = false;
    const HRESULT checked = server::EngineMethod([&] {
        UDValidationResult result;
        valid = ValidateJEEntry(udEntry, preferences_.Get(), result);
        if (!valid)
            LogUDErrorWithMessages(udEntryErrorInterface, result, udEntry);
    });
    return SUCCEEDED(checked) && valid ? S_OK : E_FAIL;
}

HRESULT DictionaryBrowsingManager::UpdateEntry(BSTR udName, IDispatch* origUDEntry, IDispatch* newUDEntry,
                                               IDispatch* udEntryErrorInterface)
{
    return server::EngineMethod([&] {
        UpdateUserDictionaryEntry(preferences_.Get(), TextOf(udName), origUDEntry, newUDEntry,
                                  udEntryErrorInterface);
    });
}

namespace {

// Runs one exporter operation on a new exporter and schema and hands out its text.
template <class Operation>
HRESULT Exported(BSTR* text, Operation operation)
{
    // Shared by the three export methods, which differ just in the exporter call they pass in. The
    // text is set to null before any work, so a failed export leaves null and not an old pointer.
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    return server::EngineMethod([&] {
        // Declared before the exporter, so it is destroyed after it: the exporter is given a bare
        // pointer, and the schema must outlive its use.
        const auto schema = DictionaryBrowsingSchema::Create();
        EntryExporter exporter(schema.Get());
        PutText(operation(exporter), text);
    });
}

} // namespace

HRESULT DictionaryBrowsingManager::ExportOneEntry(IDispatch* entryInterface, BSTR* exportText)
{
    return Exported(exportText, [&](EntryExporter& exporter) { return exporter.ExportOneEntry(entryInterface); });
}

HRESULT DictionaryBrowsingManager::GetExportHeader(BSTR* exportHeader)
{
    return Exported(exportHeader, [](EntryExporter& exporter) { return exporter.GetExportHeader(); });
}

HRESULT DictionaryBrowsingManager::GetExportFooter(BSTR* exportFooter)
{
    return Exported(exportFooter, [](EntryExporter& exporter) { return exporter.GetExportFooter(); });
}

HRESULT CreateDictionaryBrowsingManager(IDispatch* preferences, IDispatch** result)
{
    if (preferences == nullptr || result == nullptr)
        return E_INVALIDARG;
    *result = nullptr;
    return server::EngineMethod([&] {
        // Detach gives up the local reference without releasing it, so the caller becomes the
        // owner. The cast names one interface because the class derives from several, and the
        // result must be the IDispatch of the look-up one.
        com::ComPtr<DictionaryBrowsingManager> manager = DictionaryBrowsingManager::Create(preferences);
        *result = static_cast<IDictionaryBrowsing_Lookup*>(manager.Detach());
    });
}

} // namespace jaen
