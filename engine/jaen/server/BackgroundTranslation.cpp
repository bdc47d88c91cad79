/*
 * Runs one translation on a worker thread with the objects that Take stored beforehand. Work picks
 * the markup or the plain path from the preferences, turns whatever they throw into a report and
 * an outcome, signals the end and releases the objects. A request to stop reaches the markup path
 * through the installed chain and the plain path through a check after each sentence.
 */
#include "engine/jaen/server/BackgroundTranslation.h"

#include "common/services/SystemEntryPoints.h"
#include "common/services/TranslationPreferencesHelper.h"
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
    // atoi reads leading digits and gives 0 for anything else, so "1" is on while "0", "yes" and
    // an empty value are off.
    return std::atoi(client::ITranslationPreferences2Helper(preferences).GetPreference(name).c_str()) != 0;
}

} // namespace

void BackgroundRun::Take(const server::RunObjects& objects)
{
    preferences_ = objects.preferences;
    source_ = objects.source;
    sink_ = objects.sink;
    // If the object lacks this interface, `progress_` stays null and the run goes on without it.
    if (objects.progress != nullptr)
        objects.progress->QueryInterface(IID_ISimpleTranslationProgress, progress_.ReleaseAndGetVoidAddress());
    errorInterface_ = objects.errorInterface;
    startContext_ = objects.startContext;
}

HRESULT BackgroundRun::Progress(INT* consumed)
{
    *consumed = charactersProcessed_.load();
    return S_OK;
}

void BackgroundRun::TranslateMarkup()
{
    RerurivSGMLTranslationChainHelper chain(source_.Get(), preferences_.Get(), sink_.Get(), progress_.Get(),
                                            server::StartContextStrings(startContext_.Get()),
                                            errorInterface_.Get());
    // The chain lives on this stack frame, so the installed pointer has to be withdrawn on both
    // ways out, before the chain is destroyed.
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
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(source_.Get(), sink_.Get(), progress_.Get(),
                                                              preferences_.Get(), errorInterface_.Get());
    while (helper.TranslateNextSentence()) {
        charactersProcessed_ = static_cast<INT>(helper.CharactersConsumed());
        // The exception ends the run like any other failure: Work reports it and records its
        // HRESULT.
        if (Stopped())
            throw framework::UserCanceledException();
    }
    charactersProcessed_ = static_cast<INT>(helper.CharactersConsumed());
}

DWORD BackgroundRun::Work()
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    if (preferences_ == nullptr || source_ == nullptr || sink_ == nullptr) {
        outcome = E_INVALIDARG;
    } else {
        try {
            if (SwitchedOn(preferences_.Get(), "HTML") || SwitchedOn(preferences_.Get(), "SGML"))
                TranslateMarkup();
            else
                TranslatePlain();
        } catch (...) {
            ReportRequestFailure(errorInterface_.Get());
            outcome = server::HResultOfCurrentException();
        }
    }
    // Done comes after the outcome is set and before the reference to the progress object is
    // dropped.
    if (progress_ != nullptr)
        progress_->Done(TRUE);
    // These references must go before CoUninitialize, after which this thread may no longer use
    // COM objects.
    preferences_.Reset();
    source_.Reset();
    sink_.Reset();
    progress_.Reset();
    errorInterface_.Reset();
    startContext_.Reset();
    CoUninitialize();
    return 0;
}

} // namespace jaen
