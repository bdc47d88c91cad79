#include "client/engine/TranslationPreference.h"

#include "common/services/TranslationPreferencesHelper.h"

namespace client {

std::u16string GetTranslationPreference(IUnknown* preferences, std::u16string_view name)
{
    return ITranslationPreferences2Helper(preferences).GetPreference(name);
}

} // namespace client
