// The engine object's sentence-end finding. The configuration is built and the stream over
// the client's source made before the translation lock is taken; the source is read under
// it; reports reach the client's error object only after the lock is released.
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/core/TranslationLock.h"
#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/server/EngineDocumentReading.h"
#include "engine/enja/services/DeferredErrorReports.h"
#include "engine/enja/services/SentenceEndSearch.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/SafeArray.h"

#include <mutex>
#include <new>

namespace enja {

namespace {

// The ends as VT_ARRAY | VT_UI4 with lower bound 0.
void PutEnds(const std::vector<std::uint32_t>& ends, VARIANT* result)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(ends.size()));
    if (array == nullptr)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        LONG index = static_cast<LONG>(i);
        std::uint32_t value = ends[i];
        const HRESULT hr = SafeArrayPutElement(array, &index, &value);
        if (FAILED(hr)) {
            SafeArrayDestroy(array);
            throw hr;
        }
    }
    result->vt = VT_ARRAY | VT_UI4;
    result->parray = array;
}

// What the sentence-end methods return for the failure being handled, after the reports
// kept during the search and the failure's own report.
HRESULT FailedSearch(DeferredErrorReports& reports, IDispatch* errorInterface) noexcept
{
    reports.Deliver(errorInterface);
    ReportChainFailure(errorInterface);
    return server::HResultOfCurrentException();
}

} // namespace

HRESULT TranslationEngine::FindNextEnd(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                                       UINT* sentenceEnd)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (sentenceEnd == nullptr)
        return E_POINTER;
    DeferredErrorReports reports;
    try {
        const SentenceEndSearch search(EngineDocumentReading(*this, ErrorInterface), &reports);
        framework::MyStreamSrcWithNativeToNL stream(translationSource, nullptr, nullptr);
        UINT end = 0;
        {
            const std::lock_guard hold(TranslationLock());
            end = search.NextEnd(stream, startFrom);
        }
        reports.Deliver(ErrorInterface);
        *sentenceEnd = end;
        return S_OK;
    } catch (...) {
        return FailedSearch(reports, ErrorInterface);
    }
}

HRESULT TranslationEngine::FindNextEndsTimed(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                                             UINT millisec, VARIANT* sentenceEnds)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (sentenceEnds == nullptr)
        return E_POINTER;
    VariantInit(sentenceEnds);
    DeferredErrorReports reports;
    try {
        const SentenceEndSearch search(EngineDocumentReading(*this, ErrorInterface), &reports);
        const ScanClock clock = EngineScanClock();
        framework::ResettableStreamSrcWithNativeToNL stream(translationSource, nullptr, nullptr);
        std::vector<std::uint32_t> ends;
        {
            const std::lock_guard hold(TranslationLock());
            ends = search.EndsTimed(stream, startFrom, millisec, clock);
        }
        reports.Deliver(ErrorInterface);
        PutEnds(ends, sentenceEnds);
        return S_OK;
    } catch (...) {
        return FailedSearch(reports, ErrorInterface);
    }
}

} // namespace enja
