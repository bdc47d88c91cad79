#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/BackgroundTranslation.h"
#include "engine/enja/services/ListFiles.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/TranslationEngineSpecification.h"
#include "platform/com/Bstr.h"

#include <string>
#include <utility>

namespace enja {

namespace {

// How this engine describes itself; the same texts as its registry entry.
const server::EngineDescriptionTexts kDescription{
    .fullName = u"K MAX V4 E to J Translation Engine 7.0",
    .versionIndependentFullName = u"K MAX V4 E to J Translation Engine",
    .familyName = u"K MAX V4",
    .majorVersionName = u"7.0",
    .fileVersion = u"7.0.3.301",
    .languagePair = u"English to Japanese",
    .sourceLanguage = u"English",
    .targetLanguage = u"Japanese",
    .engineProgID = u"EngineEnJa.TranslationEngine.1",
    .preferencesEditorProgID = u"Z5EJOptionsEditor.OptionsEditor.1",
    .dictionaryBrowserProgID = u"LexiconBrowser.Application",
    .userDictionaryEditorProgID = u"LexiconBrowser.Application",
    .tmaEditorProgID = u"Z5EJTMAEditor.Application",
    .fuzzyMatchEditorProgID = u"Z5EJFuzzyEditor.Application",
};

// The named preferences of a default set, in the order they are written.
constexpr server::NamedPreference kNamedDefaults[] = {
    {u"UseLearning", u"0"},
    {u"AutomaticallyAdjustLearningValuesBasedOnUserActions", u"0"},
    {u"TranslationSpeed", u"Balanced"},
    {u"HTML", u"0"},
    {u"SGML", u"0"},
    {u"ShowArts", u"0"},
    {u"Politeness", u"Desu"},
    {u"AutoSelectAuxVerbCan", u"1"},
    {u"AutoSelectAuxVerbCould", u"1"},
    {u"AutoSelectAuxVerbMay", u"1"},
    {u"AutoSelectAuxVerbMight", u"1"},
    {u"AutoSelectAuxVerbMust", u"1"},
    {u"AutoSelectAuxVerbWill", u"1"},
    {u"AutoSelectAuxVerbWould", u"1"},
    {u"AutoSelectAuxVerbShall", u"1"},
    {u"AutoSelectAuxVerbShould", u"1"},
    {u"TransParenAtEnd", u"0"},
    {u"ShortenRepeatedLetters", u"0"},
    {u"TransDialog", u"0"},
    {u"InputTextDomainType", u"Technical"},
    {u"LearningStrength", u"Strong"},
    {u"TheyTransType", u"Any"},
    {u"DigitTranslation", u"Unchanged"},
    {u"TranslationOfYou", u"Include"},
    {u"ShowGLOMs", u"0"},
    {u"ProperNouns", u"Japanese"},
    {u"HonorPriority", u"1"},
    {u"UseFuzzy", u"0"},
    {u"AllowFuzzyMatchOfAnyFormality", u"0"},
    {u"FuzzyStrength", u"Closest"},
    {u"HandleInputEMailPrefixes", u"1"},
    {u"tech0", u"1"},
    {u"tech1", u"1"},
    {u"tech2", u"1"},
    {u"tech3", u"1"},
    {u"tech4", u"1"},
    {u"tech5", u"1"},
    {u"tech6", u"1"},
    {u"tech7", u"1"},
    {u"tech8", u"1"},
    {u"tech9", u"1"},
};

} // namespace

TranslationEngine::TranslationEngine() : TranslationEngine(ProcessListFiles().defaultDictionaries) {}

TranslationEngine::TranslationEngine(std::vector<std::u16string> defaultDictionaries)
    : defaultDictionaries_(std::move(defaultDictionaries))
{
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
    if (prefs == nullptr)
        return E_POINTER;
    *prefs = nullptr;
    const com::ComPtr<IDispatch> preferences = EnsurePreferences();
    if (preferences == nullptr)
        return GetDefaultPreferences(prefs);
    return server::HandOut(preferences, prefs);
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
    return TranslateWithContext(sourceText, nullptr, translatedText);
}

HRESULT TranslationEngine::TranslateOneSentence(BSTR sourceText, BSTR* translatedText)
{
    return TranslateWithContext(sourceText, nullptr, translatedText);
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
    const com::ComPtr<IDispatch> preferences = EnsurePreferences();
    com::ComPtr<BackgroundTranslation> run = BackgroundTranslation::Create();
    const HRESULT hr =
        run->Start(preferences.Get(), source, sink, progress, clientObjects_.ErrorInterface().Get(), startContext);
    if (FAILED(hr))
        throw hr;
    return run;
}

HRESULT TranslationEngine::TranslateWithContext(BSTR sourceText, IDispatch* startContext, BSTR* translatedText)
{
    if (translatedText == nullptr)
        return E_POINTER;
    *translatedText = nullptr;
    return server::EngineMethod([&] {
        const auto begin = [&](IDispatch* source, IDispatch* sink, IDispatch* progress) {
            return Begin(source, sink, progress, startContext);
        };
        *translatedText = server::TranslateInMemory(sourceText, begin).Detach();
    });
}

HRESULT TranslationEngine::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ITranslationEngine3 ? S_OK : S_FALSE;
}

} // namespace enja
