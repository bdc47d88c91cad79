/*
 * Creates the engine of the current language pair on first request and keeps it, with its
 * preferences and specification, until the pair changes or the objects are released. GetEngine
 * does the creation and GetPreferences goes through it, while GetEngineSpecification only returns
 * what is held and may be empty before that. UseEngineObjects fills the same three members from
 * outside, after which GetEngine returns a given engine without asking the finder.
 */
#include "quick/QuickEngineOwner.h"

#include "client/engine/EngineClientErrors.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/ThrowIfFailed.h"

namespace quick {
namespace {

// Answers null both for a null engine and for one without ITranslationEngine3, so the caller tests
// one result.
com::ComPtr<ITranslationEngine3> EngineInterface(IDispatch* engine)
{
    com::ComPtr<ITranslationEngine3> typed;
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_ITranslationEngine3, typed.ReleaseAndGetVoidAddress())))
        return {};
    return typed;
}

} // namespace

QuickEngineOwner::QuickEngineOwner() : finder_(client::GetEngineSpecificationForLanguagePair) {}

QuickEngineOwner::~QuickEngineOwner() = default;

com::ComPtr<IDispatch> QuickEngineOwner::GetEngine()
{
    if (engine_)
        return engine_;
    if (noAutomaticEngine)
        throw client::TranslationEngineCreationError_CannotBeStarted();
    const client::TranslationEngineSpecificationRef specification = finder_(pair_);
    if (specification.IsEmpty())
        throw client::TranslationEngineCreationError_CannotBeStarted();
    // Locals hold the new objects until the start has succeeded, so a failure leaves the members
    // empty and the next call tries again.
    com::ComPtr<IDispatch> engine;
    com::ComPtr<IDispatch> preferences;
    try {
        engine = specification.GetRemoteTranslationEngine();
        const com::ComPtr<ITranslationEngine3> typed = EngineInterface(engine.Get());
        // An engine without ITranslationEngine3 is still accepted; its preferences stay null and
        // are not validated.
        if (typed) {
            client::ThrowIfFailed(typed->get_Preferences(preferences.ReleaseAndGetAddressOf()));
            if (!preferences)
                client::ThrowIfFailed(typed->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()));
            client::ThrowIfFailed(typed->put_Preferences(preferences.Get()));
        }
    } catch (HRESULT hr) {
        throw client::TranslationEngineCreationError_CannotBeStarted(hr);
    }
    if (!engine)
        throw client::TranslationEngineCreationError_CannotBeStarted();
    engine_ = engine;
    preferences_ = preferences;
    specification_ = specification;
    // Runs once the members are set, so an override that asks for the engine gets this one instead
    // of starting another.
    if (preferences_)
        ValidatePreferences(preferences_.Get());
    return engine_;
}

com::ComPtr<IDispatch> QuickEngineOwner::GetPreferences()
{
    GetEngine();
    return preferences_;
}

client::TranslationEngineSpecificationRef QuickEngineOwner::GetEngineSpecification()
{
    return specification_;
}

void QuickEngineOwner::ReleaseSuiteObjects()
{
    engine_.Reset();
    preferences_.Reset();
    specification_ = {};
}

void QuickEngineOwner::SetCurrentLanguagePair(std::string_view pair)
{
    if (pair == pair_)
        return;
    pair_ = std::string(pair);
    ReleaseSuiteObjects();
}

void QuickEngineOwner::SetCurrentOptionName(std::string_view pair, std::string_view name)
{
    // The pair goes first: a new pair drops the old engine, and ReapplyOption then finds both pair
    // and name in place.
    SetCurrentLanguagePair(pair);
    optionName_ = std::string(name);
    ReapplyOption();
}

void QuickEngineOwner::UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    engine_ = com::ComPtr<IDispatch>(engine);
    preferences_ = com::ComPtr<IDispatch>(preferences);
    specification_ = client::TranslationEngineSpecificationRef(specification);
}

} // namespace quick
