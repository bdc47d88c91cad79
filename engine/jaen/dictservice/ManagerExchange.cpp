// The manager's exchange of entries as text: a list of entries exported in one call, the
// suffix of exchange files, and the import of such a text into a user dictionary.
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/framework/ExchangeEntryArray.h"
#include "engine/jaen/dictservice/DictionaryBrowsingSchema.h"
#include "engine/jaen/dictservice/DictionaryUpdateLock.h"
#include "engine/jaen/dictservice/EntryExporter.h"
#include "engine/jaen/dictservice/EntryImporter.h"
#include "engine/jaen/dictservice/ServiceValues.h"
#include "engine/jaen/dictservice/UserDictionaryName.h"
#include "engine/jaen/dictservice/UserDictionaryUpdate.h"
#include "engine/server/MethodBoundary.h"

#include <vector>

namespace jaen {

HRESULT DictionaryBrowsingManager::Export(VARIANT arrayOfEntries, IDispatch* progressInterface, BSTR* exportText)
{
    if (exportText == nullptr)
        return E_POINTER;
    *exportText = nullptr;
    return server::EngineMethod([&] {
        const std::vector<com::ComPtr<IUnknown>> held = framework::EntryObjectsOfArray(arrayOfEntries);
        std::vector<IUnknown*> entries;
        entries.reserve(held.size());
        for (const auto& entry : held)
            entries.push_back(entry.Get());
        const auto schema = DictionaryBrowsingSchema::Create();
        EntryExporter exporter(schema.Get(), progressInterface);
        PutText(exporter.ExportAll(entries), exportText);
    });
}

HRESULT DictionaryBrowsingManager::get_FileSuffix(BSTR* FileSuffix)
{
    return server::EngineMethod([&] { PutText(u".xml", FileSuffix); });
}

// A name that is no user dictionary's gives E_INVALIDARG before anything is done (the
// library would take the entries into the user dictionary of the name's stem). The whole
// import holds the dictionary's update lock, so that it never interleaves with an update or
// another import of the same dictionary; its library calls run on a copy of the
// preferences that names that dictionary alone.
HRESULT DictionaryBrowsingManager::Import(BSTR dictionaryName, BSTR importText, IDispatch* progressInterface,
                                          IDispatch* ErrorInterface)
{
    HRESULT result = S_OK;
    const HRESULT hr = server::EngineMethod([&] {
        const std::u16string dictionary(TextOf(dictionaryName));
        if (!IsUserDictionaryFileName(dictionary))
            throw HRESULT(E_INVALIDARG);
        const DictionaryUpdateLock lock(dictionary);
        const com::ComPtr<IDispatch> narrowed = NarrowedPreferences(preferences_.Get(), {dictionary});
        EntryImporter importer(static_cast<IDictionaryBrowsing_Lookup*>(this), narrowed.Get(), dictionary,
                               ErrorInterface, progressInterface);
        result = importer.Import(TextOf(importText));
    });
    return FAILED(hr) ? hr : result;
}

} // namespace jaen
