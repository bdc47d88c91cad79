// The engine object's small services: its optional features, the translation context of
// marked-up text, token lists and the analysis of files about to be translated. Client
// objects (preferences, contexts, error objects) are called only while no engine lock is
// held; the client's text is read under the translation lock.
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/core/TranslationLock.h"
#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/server/EngineDocumentReading.h"
#include "engine/enja/services/DeferredErrorReports.h"
#include "engine/enja/services/EngineFeatures.h"
#include "engine/enja/services/MarkupContext.h"
#include "engine/enja/services/TokenInformation.h"
#include "engine/framework/MyStreamSrc.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/QuillmarkFileAnalyzerHelper.h"
#include "engine/server/TranslationContext.h"
#include "platform/com/Bstr.h"

#include <mutex>

namespace enja {

namespace {

// The view borrows the BSTR's buffer, so it must not outlive the string. A null BSTR reads as
// empty, and the length comes from the BSTR itself, so embedded zero characters are kept.
std::u16string_view View(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

// Whether the set asks for the named markup; a set that cannot say reads as not.
bool MarkupPreference(IDispatch* preferences, std::string_view name)
{
    // HasContext runs outside server::EngineMethod, so this catch is what stops an exception from
    // a preference set leaving the COM method.
    try {
        return preferences != nullptr && PreferenceSet(preferences).GetBool(name);
    } catch (...) {
        return false;
    }
}

} // namespace

HRESULT TranslationEngine::FeatureSupported(BSTR featureName, LONG* supported)
{
    if (supported == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] {
        // The hold lasts to the end of the lambda, and the nested FeatureSupported below locks
        // again on the same thread, so the lock must allow its owner to take it twice.
        const std::lock_guard hold(TranslationLock());
        const FeatureAnswer answer = LookUpFeature(View(featureName));
        *supported = answer.supported;
        // An answer may name another feature to be asked in its place. The nested call then
        // overwrites the value just stored, and repeats this until an answer names no other.
        if (!answer.answeredAs)
            return;
        const HRESULT hr = FeatureSupported(com::Bstr(*answer.answeredAs).Get(), supported);
        if (FAILED(hr))
            throw hr;
    });
}

HRESULT TranslationEngine::HasContext(LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    // Without preferences both questions read as false and the result is 0. SGML is asked only
    // when HTML is not set.
    const com::ComPtr<IDispatch> preferences = CurrentPreferences();
    *result = MarkupPreference(preferences.Get(), "HTML") || MarkupPreference(preferences.Get(), "SGML") ? 1 : 0;
    return S_OK;
}

HRESULT TranslationEngine::BuildContext(IDispatch* initialContext, IDispatch* translationSource,
                                        IDispatch** resultContext)
{
    if (translationSource == nullptr)
        return E_INVALIDARG;
    if (resultContext == nullptr)
        return E_POINTER;
    *resultContext = nullptr;
    // Held outside the try block, like the reports below, because the catch block needs both to
    // tell the client about a failure.
    const com::ComPtr<IDispatch> errorInterface = CurrentErrorInterface();
    DeferredErrorReports reports;
    try {
        const DocumentReading reading = EngineDocumentReading(*this, errorInterface.Get());
        framework::MyStreamSrcWithNativeToNL stream(translationSource, nullptr, nullptr);
        // Reading the initial context calls the client's object, so it is done before the lock is
        // taken.
        const std::vector<std::u16string> initial = InitialContextStrings(initialContext);
        std::vector<std::u16string> strings;
        {
            const std::lock_guard hold(TranslationLock());
            strings = MarkupContextStrings(stream, reading, &reports, initial);
        }
        // The inner scope has released the lock by now, so an error object may call back into the
        // engine from its report.
        reports.Deliver(errorInterface.Get());
        *resultContext =
            static_cast<ITranslationContext*>(server::TranslationContext::Create(std::move(strings)).Detach());
        return S_OK;
    } catch (...) {
        // Reports kept during the run go out before the failure's own report, so the client
        // receives them in the order they arose.
        reports.Deliver(errorInterface.Get());
        ReportChainFailure(errorInterface.Get());
        return server::HResultOfCurrentException();
    }
}

HRESULT TranslationEngine::GetEngineTokens(IDispatch* dispPref, BSTR bstrText, VARIANT* varTokenIDs,
                                           VARIANT* varTokenTexts)
{
    if (varTokenIDs == nullptr || varTokenTexts == nullptr)
        return E_INVALIDARG;
    // Both results are made empty before the preferences are checked, so a refusal for null
    // preferences still leaves them valid to clear. VariantInit frees nothing, so earlier contents
    // are not released.
    VariantInit(varTokenIDs);
    VariantInit(varTokenTexts);
    if (dispPref == nullptr)
        return E_INVALIDARG;
    return server::EngineMethod([&] {
        // The settings come from the caller's preferences, not the engine's own, and no error
        // object is given.
        const DocumentReading reading = DocumentReadingOf(dispPref, nullptr);
        const auto source = server::MemoryTranslationSource::Create(std::u16string(View(bstrText)));
        framework::MyStreamSrc stream(static_cast<ITranslationSource*>(source.Get()), nullptr, nullptr);
        TokenList tokens;
        {
            const std::lock_guard hold(TranslationLock());
            tokens = EngineTokens(stream, reading.settings);
        }
        // The tokens are already in a local list, so the arrays are built with the lock released.
        PutTokenList(tokens, varTokenIDs, varTokenTexts);
    });
}

HRESULT TranslationEngine::GetSimpleTokens(BSTR bstrText, VARIANT* varTokenIDs, VARIANT* varTokenTexts)
{
    if (varTokenIDs == nullptr || varTokenTexts == nullptr)
        return E_INVALIDARG;
    VariantInit(varTokenIDs);
    VariantInit(varTokenTexts);
    // Unlike GetEngineTokens, this needs no preferences or stream and takes no lock here.
    return server::EngineMethod([&] { PutTokenList(SimpleTokens(View(bstrText)), varTokenIDs, varTokenTexts); });
}

HRESULT TranslationEngine::AnalyzeFile(BSTR fileName, IDispatch* translationSrc, IDispatch** docTypeObject)
{
    return server::QuillmarkFileAnalyzerHelper::AnalyzeFile(fileName, translationSrc, docTypeObject);
}

} // namespace enja
