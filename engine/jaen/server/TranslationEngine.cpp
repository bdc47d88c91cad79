#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/EngineListFiles.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/TranslationEngineSpecification.h"
#include "platform/com/Bstr.h"

#include <string>
#include <utility>

namespace jaen {

namespace {

// How this engine describes itself; the same texts as its registry entry.
const server::EngineDescriptionTexts kDescription{
    .fullName = u"K MAX V4 J to E Translation Engine 6.5",
    .versionIndependentFullName = u"K MAX V4 J to E Translation Engine",
    .familyName = u"K MAX V4",
    .majorVersionName = u"6.5",
    .fileVersion = u"4.0.3.301",
    .languagePair = u"Japanese to English",
    .sourceLanguage = u"Japanese",
    .targetLanguage = u"English",
    .engineProgID = u"EngineJaEn.TranslationEngine.1",
    .preferencesEditorProgID = u"Z5JEOptionsEditor.OptionsEditor.1",
    .dictionaryBrowserProgID = u"LexiconBrowser.Application",
    .userDictionaryEditorProgID = u"LexiconBrowser.Application",
    .tmaEditorProgID = u"Z5JETMAEditor.Application",
    .fuzzyMatchEditorProgID = u"Z5JEFuzzyEditor.Application",
};

// The system dictionary that default preferences name after the default list.
constexpr std::u16string_view kMainSystemDictionary = u"builtin://Quillmark J to E Dictionary.sdje";

// The fixed preferences of a default set, in the order they are written.
constexpr server::NamedPreference kNamedDefaults[] = {
    {u"HTML", u"0"},
    {u"SGML", u"0"},
    {u"HandleInputEMailPrefixes", u"1"},
    {u"UseLearning", u"0"},
    {u"DontLearnChoice", u"0"},
    {u"LearningFile_0", u""},
    {u"UseFuzzy", u"0"},
    {u"FuzzyStrength", u"90"},
    {u"MULTIDIC_SRCH_MODE", u"Merge_All"},
    {u"META_HEADER_FIX", u"Null"},
    {u"PARS_SAHEN", u"present"},
    {u"BCON_DELIM", u"Null"},
    {u"SOKUON_MODE", u"ON3"},
    {u"GENE_LIST", u"imperative"},
    {u"TRAN_NO_SUBJ", u"passive"},
    {u"GENE_IMP", u"do"},
    {u"IMP_SUBJ", u"should"},
    {u"TRAN_CST", u"make"},
    {u"GENE_ARTCL", u"Default"},
    {u"ENGM_COMPN", u"hyphen"},
    {u"TRAN_ABBR", u"yes"},
    {u"TRAN_SAHEN", u"verb"},
    {u"TRAN_RENGO", u"noun"},
    {u"TRAN_TEIRU_PF", u"perfective"},
    {u"TRAN_TEIRU_PG", u"progressive"},
    {u"TRAN_SARETA", u"past"},
    {u"GENE_NADONO", u"such_as"},
    {u"ENGM_TITLE_CAP", u"head"},
    {u"TRAN_NIHA", u"how"},
    {u"TRAN_SAHEN_TITLE", u"noun"},
    {u"KATA_ROMAN", u"OFF"},
    {u"DOCU_KIND", u"Null"},
};

} // namespace

TranslationEngine::TranslationEngine() : defaultDictionaries_(EngineListFiles::OfProgram().Defaults())
{
    EnsurePreferences();
}

com::ComPtr<IDispatch> TranslationEngine::EnsurePreferences()
{
    return clientObjects_.EnsurePreferences([this](IDispatch** made) { return GetDefaultPreferences(made); });
}

HRESULT TranslationEngine::get_TranslationEngineSpecification(IDispatch** spec)
{
    if (spec == nullptr)
        return E_POINTER;
    *spec = nullptr;
    return server::EngineMethod([&] {
        *spec = server::TranslationEngineSpecification::Create(kDescription, static_cast<ITranslationEngine3*>(this)).Detach();
    });
}

HRESULT TranslationEngine::ShallowClone(IDispatch** copiedEngine)
{
    if (copiedEngine != nullptr)
        *copiedEngine = nullptr;
    return E_NOTIMPL;
}

HRESULT TranslationEngine::get_Preferences(IDispatch** prefs)
{
    return server::HandOut(clientObjects_.Preferences(), prefs);
}

HRESULT TranslationEngine::put_Preferences(IDispatch* value)
{
    clientObjects_.SetPreferences(value);
    return S_OK;
}

HRESULT TranslationEngine::get_ErrorInterface(IDispatch** ErrorInterface)
{
    return server::HandOut(clientObjects_.ErrorInterface(), ErrorInterface);
}

HRESULT TranslationEngine::put_ErrorInterface(IDispatch* value)
{
    clientObjects_.SetErrorInterface(value);
    return S_OK;
}

HRESULT TranslationEngine::GetDefaultPreferences(IDispatch** prefs)
{
    if (prefs == nullptr)
        return E_INVALIDARG;
    *prefs = nullptr;
    return server::EngineMethod([&] {
        const com::ComPtr<TranslationPreferences> made = TranslationPreferences::Create();
        server::WriteDefaultPreferences(*made, defaultDictionaries_, kMainSystemDictionary, kNamedDefaults);
        *prefs = static_cast<ITranslationPreferences2*>(com::ComPtr<TranslationPreferences>(made).Detach());
    });
}

HRESULT TranslationEngine::Translate(BSTR sourceText, BSTR* translatedText)
{
    if (translatedText == nullptr)
        return E_POINTER;
    *translatedText = nullptr;
    return server::EngineMethod([&] {
        const auto begin = [&](IDispatch* source, IDispatch* sink, IDispatch* progress) {
            return Begin(source, sink, progress, nullptr);
        };
        *translatedText = server::TranslateInMemory(sourceText, begin).Detach();
    });
}

HRESULT TranslationEngine::TranslateOneSentence(BSTR sourceText, BSTR* translatedText)
{
    return Translate(sourceText, translatedText);
}

HRESULT TranslationEngine::StartTranslation(IDispatch* translationSource, IDispatch* translationSink,
                                            IDispatch* translationProgress, IDispatch* startContext,
                                            IDispatch** backgroundTranslation)
{
    if (backgroundTranslation == nullptr)
        return E_POINTER;
    *backgroundTranslation = nullptr;
    return server::EngineMethod([&] {
        *backgroundTranslation = Begin(translationSource, translationSink, translationProgress, startContext).Detach();
    });
}

com::ComPtr<BackgroundTranslation> TranslationEngine::Begin(IDispatch* source, IDispatch* sink, IDispatch* progress,
                                                            IDispatch* startContext)
{
    const com::ComPtr<IDispatch> errors = clientObjects_.ErrorInterface();
    CheckCodePage(errors.Get());
    const com::ComPtr<IDispatch> preferences = EnsurePreferences();
    com::ComPtr<BackgroundTranslation> run = BackgroundTranslation::Create();
    const HRESULT hr = run->Start(preferences.Get(), source, sink, progress, errors.Get(), startContext);
    if (FAILED(hr))
        throw hr;
    return run;
}

HRESULT TranslationEngine::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ITranslationEngine3 ? S_OK : S_FALSE;
}

} // namespace jaen
