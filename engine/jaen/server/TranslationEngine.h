// The Japanese-to-English engine's object that clients create from the engine program: the
// object both engines share (TranslationEngineObject) with this engine's description,
// default preferences and background translation, every translation after the code-page
// entry check; it also finds Japanese sentence ends in a client's text, names the parts
// of speech it reports, tells which optional features it has, builds the translation
// context of marked-up text and analyses files about to be translated.
#pragma once

#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/server/BackgroundTranslation.h"
#include "engine/server/TranslationEngineObject.h"

namespace jaen {

class TranslationEngine final
    : public server::TranslationEngineObject<TranslationEngine, TranslationPreferences, BackgroundTranslation,
                                             ISentenceEndFinder3, IFinePOSInfo, IFeaturesSupported,
                                             ITranslationContextProducer, IQuillmarkFileAnalyzer> {
public:
    // Positions count the client's characters as ReadCharacters gives them (a CR LF is two).
    HRESULT FindNextEnd(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface,
                        UINT* sentenceEnd) override;
    HRESULT FindNextEndsTimed(IDispatch* translationSource, UINT startFrom, IDispatch* ErrorInterface, UINT millisec,
                              VARIANT* sentenceEnds) override;
    HRESULT GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name) override;

    HRESULT FeatureSupported(BSTR featureName, LONG* supported) override;
    // Both read the preferences the client has set (none are made): without any they fail
    // with E_NOINTERFACE, which BuildContext reports.
    HRESULT HasContext(LONG* result) override;
    HRESULT BuildContext(IDispatch* initialContext, IDispatch* translationSource, IDispatch** resultContext) override;
    HRESULT AnalyzeFile(BSTR fileName, IDispatch* translationSrc, IDispatch** docTypeObject) override;

private:
    friend ObjectBase;
    // Takes the default dictionary list of the program folder's list files.
    TranslationEngine();
    ~TranslationEngine() override = default;

    void CheckRequest(IDispatch* errorInterface) override;
};

} // namespace jaen
