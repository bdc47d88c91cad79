/*
 * Connects a client's progress object to exports and imports. ExchangeProgress wraps the object,
 * and the exporter and importer feed it counts while they work and call Done when they finish.
 * Import turns thrown HRESULT values into its return value, while ExportAll lets exceptions pass
 * to its caller.
 */
#include "engine/framework/ExchangeProgress.h"

namespace framework {

ExchangeProgress::ExchangeProgress(IDispatch* progress) : dispatch_(progress)
{
    // The result is not checked: an object without the interface leaves progress_ null while
    // Given() stays true, which is how NoteImportProgress tells a wrong object from none.
    if (dispatch_ != nullptr)
        dispatch_->QueryInterface(IID_ISimpleTranslationProgress, progress_.ReleaseAndGetVoidAddress());
}

void ExchangeProgress::Done(LONG terminatedNormally) const
{
    if (dispatch_ == nullptr)
        return;
    com::ComPtr<ISimpleTranslationProgress> progress;
    if (SUCCEEDED(dispatch_->QueryInterface(IID_ISimpleTranslationProgress, progress.ReleaseAndGetVoidAddress())))
        progress->Done(terminatedNormally);
}

ProgressReportingExporter::ProgressReportingExporter(IDictionaryBrowsingSchema* schema, IDispatch* progress)
    : DictionaryEntriesExporter(schema), progress_(progress)
{
}

void ProgressReportingExporter::NoteEntryExported(std::size_t count)
{
    if (progress_.Interface() != nullptr)
        progress_.Interface()->NoteBytesProcessed(static_cast<int>(count));
}

std::u16string ProgressReportingExporter::ExportAll(std::span<IUnknown* const> entries)
{
    std::u16string text = Export(entries);
    // Reached only when Export returns, so an export that throws makes no Done call.
    progress_.Done(1);
    return text;
}

ProgressReportingImporter::ProgressReportingImporter(IUnknown* target, IDispatch* progress)
    : DictionaryEntriesImporter(target), progress_(progress)
{
}

HRESULT ProgressReportingImporter::Import(std::u16string_view text)
{
    try {
        ReadXMLText(text);
    } catch (HRESULT hr) {
        // Cancelling travels as an exception: E_ABORT from NoteBytesProcessed is rethrown by
        // NoteImportProgress and ends here as a success.
        if (hr != E_ABORT)
            return hr;
        progress_.Done(0);
        return S_OK;
    }
    progress_.Done(1);
    return S_OK;
}

void ProgressReportingImporter::HandleDocumentElement(xml::Node element)
{
    if (!element)
        throw E_INVALIDARG;
    DictionaryEntriesImporter::HandleDocumentElement(element);
}

void ProgressReportingImporter::NoteImportProgress(std::size_t)
{
    if (!progress_.Given())
        return;
    if (progress_.Interface() == nullptr)
        throw E_NOINTERFACE;
    // Incremented before the call, so the first report is 1.
    const HRESULT hr = progress_.Interface()->NoteBytesProcessed(static_cast<int>(++childrenDone_));
    if (FAILED(hr))
        throw hr;
}

} // namespace framework
