// The engine object's alternatives: the alternatives of one word of a translated sentence,
// as an object the client asks and chooses from, and further translations of a sentence
// written to the client's sink.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/AltTranslationChain.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"
#include "engine/jaen/server/AlternateWordsInfoObject.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/StartContextStrings.h"

namespace jaen {

// The plain-text translator of GenerateAlternates: after the sentence's own translation
// has been written, the library's further translations of it follow, each written as a
// translated sentence; they are gathered in an engine session and written after it ends.
class TranslationEngine::MyXlator : public SimplePiggyTranslateHelperWithProgressAndNormalSink {
public:
    MyXlator(IUnknown* source, IUnknown* sink, IUnknown* preferences, IUnknown* errors, std::uint32_t maximum)
        : SimplePiggyTranslateHelperWithProgressAndNormalSink(source, sink, nullptr, preferences, errors),
          maximum_(maximum)
    {
    }

protected:
    void AfterSentence(std::u16string_view text) override { DeliverAlternatives(text, maximum_); }

private:
    std::uint32_t maximum_;
};

HRESULT TranslationEngine::GenerateAlternateWords(BSTR origSrcSentence, UINT srcWordStart, UINT, UINT, BSTR, UINT,
                                                  UINT dictWordLen, IDispatch** alternateWordsInfo)
{
    if (alternateWordsInfo == nullptr)
        return E_POINTER;
    *alternateWordsInfo = nullptr;
    const com::ComPtr<IDispatch> errors = CurrentErrorInterface();
    try {
        CheckCodePage(errors.Get());
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        if (SysStringLen(origSrcSentence) == 0)
            return E_INVALIDARG;
        com::ComPtr<AlternateWordsInfoObject> alternatives = AlternateWordsInfoObject::Create();
        alternatives->Generate(preferences.Get(), errors.Get(),
                               std::u16string(origSrcSentence, SysStringLen(origSrcSentence)),
                               static_cast<std::int32_t>(srcWordStart), static_cast<std::int32_t>(dictWordLen));
        *alternateWordsInfo = static_cast<IAlternateWordsInfo2*>(alternatives.Detach());
        return S_OK;
    } catch (const CodePageMissing&) {
        return E_FAIL;
    } catch (...) {
        ReportRequestFailure(errors.Get());
        return server::HResultOfCurrentException();
    }
}

HRESULT TranslationEngine::GenerateAlternates(IDispatch* translationSrc, IDispatch* translationSink,
                                              IDispatch* translationContext, UINT maxAlternates, UINT, UINT,
                                              IDispatch* ErrorInterface)
{
    if (maxAlternates < 2 || translationSrc == nullptr || translationSink == nullptr)
        return E_INVALIDARG;
    const com::ComPtr<IDispatch> engineErrors = CurrentErrorInterface();
    IDispatch* const requestErrors = ErrorInterface != nullptr ? ErrorInterface : engineErrors.Get();
    try {
        CheckCodePage(requestErrors);
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        const DocumentMarkupSettings settings(preferences.Get());
        if (settings.html || settings.sgml) {
            RerurivSGMLAltTranslationChainHelper chain(translationSrc, preferences.Get(), translationSink, nullptr,
                                                       server::StartContextStrings(translationContext),
                                                       engineErrors.Get(), maxAlternates);
            chain.Run();
        } else {
            MyXlator xlator(translationSrc, translationSink, preferences.Get(), ErrorInterface, maxAlternates);
            xlator.TranslateNextSentence();
        }
        return S_OK;
    } catch (const CodePageMissing&) {
        return E_FAIL;
    } catch (...) {
        ReportRequestFailure(requestErrors);
        return server::HResultOfCurrentException();
    }
}

} // namespace jaen
