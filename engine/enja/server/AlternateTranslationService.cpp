#include "engine/enja/server/RecordedSink.h"
#include "engine/enja/server/RunFailureReport.h"
#include "engine/enja/server/RunLocks.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/StartContextStrings.h"

namespace enja {

namespace {

// Runs the alternatives chain into the engine-side sink with every lock of a translation
// held, and lets the locks go before it returns.
void RunAlternates(const TranslationChains& chains, const RunPlan& plan, const ChainRequest& request,
                   AlternatesSelection selection)
{
    RunLocks locks;
    locks.Enter(plan);
    const std::unique_ptr<RunningChain> chain = chains.BuildAlternates(plan, request, selection);
    chain->Run();
}

} // namespace

// The client's context object, sink and error object are called only while the engine
// holds none of its locks: the context strings are read before the gate, the chain writes
// into an engine-side sink and reports to an engine-side error object whose calls reach
// the client's objects after the run, and every failure is reported after the locks are
// released. The number of alternatives is the
// alternative translator's to decide; maxAlternates is not consulted.
HRESULT TranslationEngine::GenerateAlternates(IDispatch* translationSrc, IDispatch* translationSink,
                                              IDispatch* translationContext, UINT /*maxAlternates*/, UINT selStart,
                                              UINT selEnd, IDispatch* ErrorInterface)
{
    if (translationSrc == nullptr || translationSink == nullptr)
        return E_INVALIDARG;
    const com::ComPtr<RecordedErrors> chainErrors = RecordedErrors::Create();
    try {
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        const EngineSideSink sink = MakeEngineSideSink(translationSink);
        ChainRequest request{preferences.Get(), translationSrc, sink.sink.Get(), nullptr, ErrorInterface, {}};
        const std::shared_ptr<const TranslationChains> chains = InstalledTranslationChains();
        const RunPlan plan = chains->Plan(request);
        if (plan.markup)
            request.contextStrings = server::StartContextStrings(translationContext);
        request.errorInterface = static_cast<ITranslationError*>(chainErrors.Get());
        RunAlternates(*chains, plan, request, {selStart, selEnd});
        chainErrors->Replay(ErrorInterface);
        sink.recording->Replay(translationSink);
        return S_OK;
    } catch (...) {
        chainErrors->Replay(ErrorInterface);
        ReportCurrentRunFailure(ErrorInterface);
        return server::HResultOfCurrentException();
    }
}

} // namespace enja
