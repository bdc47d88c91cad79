/*
 * Queries the engine for ITranslationEngine3 and hands the caller a counted reference to the
 * preferences object it answers.
 */
#include "client/engine/EngineDefaultPreferences.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/ThrowIfFailed.h"

namespace client {

com::ComPtr<IDispatch> GetEngineDefaultPreferences(IUnknown* engine)
{
    com::ComPtr<ITranslationEngine3> translator;
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_ITranslationEngine3, translator.ReleaseAndGetVoidAddress())))
        throw HRESULT(E_NOINTERFACE);
    com::ComPtr<IDispatch> preferences;
    ThrowIfFailed(translator->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()));
    // A succeeding call may still answer null; the check lets callers use the result without
    // testing it.
    if (!preferences)
        throw HRESULT(E_FAIL);
    return preferences;
}

} // namespace client
