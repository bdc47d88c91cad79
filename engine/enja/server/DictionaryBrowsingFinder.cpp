#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/server/TranslationEngine.h"

namespace enja {

HRESULT TranslationEngine::GetDictionaryBrowsingInterface(IDispatch* translationPreferneces, IDispatch** result)
{
    return CreateDictionaryBrowsingManager(translationPreferneces, result);
}

} // namespace enja
