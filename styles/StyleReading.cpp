#include "styles/StyleReading.h"

#include "client/engine/EngineDefaultPreferences.h"
#include "common/prefs/RegistryValues.h"
#include "common/prefs/SharedPrefFiles.h"

namespace styles {

StyleMap ReadStyles(IDispatch* engine, const std::string& engineFullName)
{
    StyleMap styles;
    try {
        client::XQPrefsFile_TranslationEnginePrefs shared;
        for (const std::string& name : client::ReadRegistryValueNames(shared.OpenKey(), engineFullName.c_str())) {
            com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine);
            // A value that does not load leaves the engine's defaults.
            (void)client::LoadPersistStreamFromRegistry(preferences.Get(), shared.OpenKey(), engineFullName.c_str(),
                                                        name.c_str());
            styles.emplace(name, StyleEntry{name, std::move(preferences)});
        }
    } catch (...) {
        // An engine that makes no preferences, or a shared key that cannot be opened, ends
        // the reading with the styles read so far.
    }
    return styles;
}

} // namespace styles
