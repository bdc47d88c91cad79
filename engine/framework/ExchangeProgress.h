// The progress and cancelling of dictionary-entry exports and imports, which both engines'
// browsing services share: an exporter that tells the client's progress object how many
// list positions are done (a failure there never stops an export), and an importer that
// counts the root's children done, lets the progress object cancel, and ends an import
// with the client's Done call.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/DictionaryEntriesExporter.h"
#include "engine/framework/DictionaryEntriesImporter.h"

#include <cstddef>
#include <string_view>

namespace framework {

// The client's progress object, either part of which may be missing.
class ExchangeProgress {
public:
    explicit ExchangeProgress(IDispatch* progress);

    bool Given() const { return dispatch_ != nullptr; }
    ISimpleTranslationProgress* Interface() const { return progress_.Get(); }
    // Done with the value, asked for again on the object; a failure is ignored.
    void Done(LONG terminatedNormally) const;

private:
    com::ComPtr<IDispatch> dispatch_;
    com::ComPtr<ISimpleTranslationProgress> progress_;
};

class ProgressReportingExporter : public DictionaryEntriesExporter {
public:
    ProgressReportingExporter(IDictionaryBrowsingSchema* schema, IDispatch* progress);

    // Each count goes to NoteBytesProcessed; its failures are ignored.
    void NoteEntryExported(std::size_t count) override;
    // The whole export of the entries, then Done(1) when a progress object was given.
    std::u16string ExportAll(std::span<IUnknown* const> entries);

private:
    ExchangeProgress progress_;
};

class ProgressReportingImporter : public DictionaryEntriesImporter {
public:
    ProgressReportingImporter(IUnknown* target, IDispatch* progress);

    // Imports the text: S_OK and Done(1) at the end; S_OK and Done(0) when the progress
    // object cancelled (E_ABORT); E_INVALIDARG for a text that does not parse, and any
    // other failure as it stands, both without a Done call. Entries already added stay.
    HRESULT Import(std::u16string_view text);

    // A text that does not parse has no document element: E_INVALIDARG.
    void HandleDocumentElement(xml::Node element) override;
    // With a progress object: the count of root children done goes to NoteBytesProcessed,
    // whose failure ends the import; E_NOINTERFACE when it is no progress interface.
    void NoteImportProgress(std::size_t characters) override;

private:
    ExchangeProgress progress_;
    LONG childrenDone_ = 0;
};

} // namespace framework
