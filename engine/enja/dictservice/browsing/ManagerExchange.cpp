/*
 * Moves dictionary entries out to text and back in. The export methods share one wrapper that
 * clears the caller's string, builds a fresh exporter and copies its text out; they differ in the
 * lambda that says what to write. Import goes the other way: it opens the named user dictionary's
 * file, feeds the text to an importer and then tells the watchers if anything was added.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dictservice/DictionaryBrowsingSchema.h"
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/browsing/EntryExchange.h"
#include "engine/enja/dictservice/browsing/UserDictionaryFiles.h"
#include "engine/framework/ExchangeEntryArray.h"

#include <vector>

namespace enja {

namespace {

// Runs `write` with an exporter of its own on a new schema, and returns its text.
template <class Write>
HRESULT ExportText(BSTR* result, IDispatch* progress, Write&& write)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return GuardedCall([&] {
        const com::ComPtr<DictionaryBrowsingSchema> schema = DictionaryBrowsingSchema::Create();
        MyExporter exporter(schema.Get(), progress);
        // A failed copy is thrown, since the lambda returns nothing and the failure would
        // otherwise be lost.
        const HRESULT hr = com::Bstr(write(exporter)).CopyTo(result);
        if (FAILED(hr))
            throw hr;
    });
}

} // namespace

HRESULT DictionaryBrowsingManager::Export(VARIANT arrayOfEntries, IDispatch* progressInterface, BSTR* exportText)
{
    return ExportText(exportText, progressInterface, [&](MyExporter& exporter) {
        // `held` owns the references while `entries` lists the same objects as bare pointers, so
        // it has to live until ExportAll returns.
        const std::vector<com::ComPtr<IUnknown>> held = framework::EntryObjectsOfArray(arrayOfEntries);
        std::vector<IUnknown*> entries;
        entries.reserve(held.size());
        for (const auto& entry : held)
            entries.push_back(entry.Get());
        return exporter.ExportAll(entries);
    });
}

HRESULT DictionaryBrowsingManager::ExportOneEntry(IDispatch* entryInterface, BSTR* exportText)
{
    return ExportText(exportText, nullptr, [&](MyExporter& exporter) { return exporter.ExportOneEntry(entryInterface); });
}

HRESULT DictionaryBrowsingManager::GetExportHeader(BSTR* exportHeader)
{
    return ExportText(exportHeader, nullptr, [](MyExporter& exporter) { return exporter.GetExportHeader(); });
}

HRESULT DictionaryBrowsingManager::GetExportFooter(BSTR* exportFooter)
{
    return ExportText(exportFooter, nullptr, [](MyExporter& exporter) { return exporter.GetExportFooter(); });
}

HRESULT DictionaryBrowsingManager::get_FileSuffix(BSTR* FileSuffix)
{
    if (FileSuffix == nullptr)
        return E_POINTER;
    *FileSuffix = nullptr;
    return com::Bstr(u".xml").CopyTo(FileSuffix);
}

// The dictionary's watchers hear once of an import that added entries, so that open
// browsers show the new words.
HRESULT DictionaryBrowsingManager::Import(BSTR dictionaryName, BSTR importText, IDispatch* progressInterface,
                                          IDispatch* ErrorInterface)
{
    // Two results are kept apart: `hr` for what was thrown on the way, such as E_INVALIDARG for an
    // unlisted name, and `result` for the importer's own answer. A thrown failure wins.
    HRESULT result = S_OK;
    const HRESULT hr = GuardedCall([&] {
        const com::ComPtr<IUDFile> file = OpenUserDictionaryFile(preferences_.Get(), TextOf(dictionaryName));
        MyImporter importer(static_cast<IDictionaryBrowsing_Lookup*>(this), file.Get(), ErrorInterface,
                            progressInterface);
        result = importer.Import(TextOf(importText));
        // The count decides, not `result`: an import that adds three entries and then returns a
        // failure still sends one broadcast. Both entries are null because the broadcast stands
        // for the whole batch.
        if (importer.Added() > 0)
            BroadcastDictionaryChange(TextOf(dictionaryName), nullptr, nullptr);
    });
    return FAILED(hr) ? hr : result;
}

} // namespace enja
