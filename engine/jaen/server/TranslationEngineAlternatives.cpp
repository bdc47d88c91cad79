// The engine object's word alternatives: the alternatives of one word of a translated
// sentence, as an object the client asks and chooses from.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/server/AlternateWordsInfoObject.h"
#include "engine/server/MethodBoundary.h"

namespace jaen {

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
        alternatives->Generate(preferences.Get(), std::u16string(origSrcSentence, SysStringLen(origSrcSentence)),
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

} // namespace jaen
