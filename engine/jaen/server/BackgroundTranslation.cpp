#include "engine/jaen/server/BackgroundTranslation.h"

#include "client/engine/SystemEntryPoints.h"
#include "client/engine/TranslationPreferencesHelper.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/StartContextStrings.h"
#include "platform/com/Activation.h"
#include "platform/text/Conversion.h"

#include <cstdlib>

namespace jaen {

namespace {

// A switch of the preferences: on when its value reads as a non-zero number.
bool SwitchedOn(IUnknown* preferences, std::string_view name)
{
    return std::atoi(client::ITranslationPreferences2Helper(preferences).GetPreference(name).c_str()) != 0;
}

} // namespace

void BackgroundRun::TranslateMarkup()
{
    RerurivSGMLTranslationChainHelper chain(source.Get(), preferences.Get(), sink.Get(), progress.Get(),
                                            server::StartContextStrings(startContext.Get()),
                                            errorInterface.Get());
    Install(&chain);
    try {
        chain.Run();
    } catch (...) {
        Install(nullptr);
        throw;
    }
    Install(nullptr);
}

void BackgroundRun::TranslatePlain()
{
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(source.Get(), sink.Get(), progress.Get(),
                                                              preferences.Get(), errorInterface.Get());
    while (helper.TranslateNextSentence()) {
        charactersProcessed = static_cast<INT>(helper.CharactersConsumed());
        if (Stopped())
            throw framework::UserCanceledException();
    }
    charactersProcessed = static_cast<INT>(helper.CharactersConsumed());
}

DWORD BackgroundRun::Work()
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    if (preferences == nullptr || source == nullptr || sink == nullptr) {
        outcome = E_INVALIDARG;
    } else {
        try {
            if (SwitchedOn(preferences.Get(), "HTML") || SwitchedOn(preferences.Get(), "SGML"))
                TranslateMarkup();
            else
                TranslatePlain();
        } catch (...) {
            ReportRequestFailure(errorInterface.Get());
            outcome = server::HResultOfCurrentException();
        }
    }
    if (progress != nullptr)
        progress->Done(TRUE);
    preferences.Reset();
    source.Reset();
    sink.Reset();
    progress.Reset();
    errorInterface.Reset();
    startContext.Reset();
    CoUninitialize();
    return 0;
}

HRESULT BackgroundTranslation::Start(IDispatch* TranslationPreferences, IDispatch* translationSource,
                                     IDispatch* translationSink, IDispatch* translationProgress,
                                     IDispatch* ErrorInterface, IDispatch* startContext)
{
    return server::EngineMethod([&] {
        Launch([&](BackgroundRun& run) {
            run.preferences = TranslationPreferences;
            run.source = translationSource;
            run.sink = translationSink;
            if (translationProgress != nullptr)
                translationProgress->QueryInterface(IID_ISimpleTranslationProgress,
                                                    run.progress.ReleaseAndGetVoidAddress());
            run.errorInterface = ErrorInterface;
            run.startContext = startContext;
        });
    });
}

HRESULT BackgroundTranslation::get_Progress(INT* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    const std::shared_ptr<BackgroundRun> run = Run();
    *pVal = run == nullptr ? -1 : run->charactersProcessed.load();
    return S_OK;
}

} // namespace jaen
