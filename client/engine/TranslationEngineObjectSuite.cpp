#include "client/engine/TranslationEngineObjectSuite.h"

#include "client/engine/CompanionInterfaces.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"

#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

namespace client {

namespace {

// Takes the engine's preferences: its current ones, else its defaults.
com::ComPtr<IDispatch> TakePreferences(ITranslationEngine3& translator)
{
    com::ComPtr<IDispatch> preferences;
    ThrowIfFailed(translator.get_Preferences(preferences.ReleaseAndGetAddressOf()));
    if (!preferences)
        ThrowIfFailed(translator.GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()));
    if (!preferences)
        throw TranslationPreferencesCreationError_CannotBeStarted();
    return preferences;
}

} // namespace

TranslationEngineObjectSuite::TranslationEngineObjectSuite(const TranslationEngineSpecificationRef& specification)
    : specification(specification)
{
}

TranslationEngineObjectSuite::TranslationEngineObjectSuite(IDispatch* engine, IDispatch* preferences,
                                                           IDispatch* specification)
    : engine(engine), preferences(preferences)
{
    if (specification != nullptr) {
        this->specification = TranslationEngineSpecificationRef(specification);
        return;
    }
    if (engine == nullptr)
        return;
    try {
        this->specification = TranslationEngineSpecificationRef(GetEngineSpecification(engine).Get());
    } catch (...) {
        // An engine that cannot describe itself leaves the description empty.
    }
}

com::ComPtr<IDispatch> TranslationEngineObjectSuite::GetTranslationEngine()
{
    if (engine && preferences)
        return engine;
    try {
        if (!engine) {
            preferences.Reset();
            preferencesEditor.Reset();
            engine = specification.GetRemoteTranslationEngine();
            if (!engine)
                throw TranslationEngineCreationError_CannotBeStarted();
        }
        const com::ComPtr<ITranslationEngine3> translator = AsTranslationEngine(engine.Get());
        if (!preferences)
            preferences = TakePreferences(*translator);
        ThrowIfFailed(translator->put_Preferences(preferences.Get()));
    } catch (...) {
        engine.Reset();
        preferences.Reset();
        throw;
    }
    return engine;
}

com::ComPtr<IDispatch> TranslationEngineObjectSuite::EnsurePreferences()
{
    if (!preferences)
        GetTranslationEngine();
    return preferences;
}

com::ComPtr<IUnknown> TranslationEngineObjectSuite::GetPreferencesEditor()
{
    if (preferencesEditor)
        return preferencesEditor;
    const std::string progId = specification.GetPreferencesEditorProgID();
    if (progId.empty())
        throw TranslationPreferencesCreationError_NotSupported();
    CLSID clsid{};
    if (!FindClassForProgID(progId, clsid))
        throw TranslationPreferencesCreationError_CannotBeFound();
    // An editor runs in a program of its own: its interfaces are described for their proxies.
    com::RegisterInterfaceDescriptions(com::declared::CompanionInterfaces);
    const com::ComPtr<IUnknown> editor = CreateCompanionObject(clsid);
    if (!editor)
        throw TranslationPreferencesCreationError_CannotBeStarted();
    com::ComPtr<IPreferencesEditing> editing;
    editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress());
    if (!editing)
        throw E_NOINTERFACE;
    ThrowIfFailed(editing->EditPreferences(preferences.Get()));
    preferencesEditor = editor;
    return preferencesEditor;
}

bool TranslationEngineObjectSuite::HasFuzzyMatchEditor() const
{
    return !specification.GetFuzzyMatchEditorProgID().empty();
}

com::ComPtr<ITranslationEngine3> AsTranslationEngine(IDispatch* engine)
{
    com::ComPtr<ITranslationEngine3> translator;
    if (engine != nullptr)
        engine->QueryInterface(IID_ITranslationEngine3, translator.ReleaseAndGetVoidAddress());
    if (!translator)
        throw E_NOINTERFACE;
    return translator;
}

com::ComPtr<IDispatch> GetEngineSpecification(IDispatch* engine)
{
    com::ComPtr<IDispatch> specification;
    ThrowIfFailed(AsTranslationEngine(engine)->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()));
    return specification;
}

com::ComPtr<IDispatch> GetEnginePreferences(IDispatch* engine)
{
    com::ComPtr<IDispatch> preferences;
    ThrowIfFailed(AsTranslationEngine(engine)->get_Preferences(preferences.ReleaseAndGetAddressOf()));
    return preferences;
}

std::u16string GetEngineSourceLanguage(IDispatch* engine)
{
    return TranslationEngineSpecificationRef(GetEngineSpecification(engine).Get()).GetSourceLanguage();
}

std::u16string GetEngineTargetLanguage(IDispatch* engine)
{
    return TranslationEngineSpecificationRef(GetEngineSpecification(engine).Get()).GetTargetLanguage();
}

bool FindClassForProgID(const std::string& progId, CLSID& clsid)
{
    return SUCCEEDED(CLSIDFromProgID(NarrowToWideString(progId).c_str(), &clsid));
}

com::ComPtr<IUnknown> CreateCompanionObject(REFCLSID clsid)
{
    com::ComPtr<IUnknown> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, object.ReleaseAndGetVoidAddress())))
        object.Reset();
    return object;
}

} // namespace client
