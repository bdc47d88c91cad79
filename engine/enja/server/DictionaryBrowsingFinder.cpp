#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/server/MethodBoundary.h"

namespace enja {

// The manager's failures leave as the engine's methods' do: a failure already reported to
// the client as E_FAIL.
HRESULT TranslationEngine::GetDictionaryBrowsingInterface(IDispatch* translationPreferneces, IDispatch** result)
{
    return server::EngineMethod([&] {
        const HRESULT made = CreateDictionaryBrowsingManager(translationPreferneces, result);
        if (FAILED(made))
            throw made;
    });
}

} // namespace enja
