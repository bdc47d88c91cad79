#include "styles/StyleReading.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/prefs/RegistryValues.h"
#include "common/prefs/SharedPrefFiles.h"

namespace styles {

namespace {

com::ComPtr<IDispatch> FreshPreferences(IDispatch* engine)
{
    com::ComPtr<ITranslationEngine3> translator;
    com::ComPtr<IDispatch> preferences;
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_ITranslationEngine3, translator.ReleaseAndGetVoidAddress())) ||
        FAILED(translator->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf())))
        return {};
    return preferences;
}

} // namespace

StyleMap ReadStyles(IDispatch* engine, const std::string& engineFullName)
{
    StyleMap styles;
    try {
        client::XQPrefsFile_TranslationEnginePrefs shared;
        for (const std::string& name : client::ReadRegistryValueNames(shared.OpenKey(), engineFullName.c_str())) {
            com::ComPtr<IDispatch> preferences = FreshPreferences(engine);
            if (!preferences)
                break;
            // A value that does not load leaves the engine's defaults.
            (void)client::LoadPersistStreamFromRegistry(preferences.Get(), shared.OpenKey(), engineFullName.c_str(),
                                                        name.c_str());
            styles.emplace(name, StyleEntry{name, std::move(preferences)});
        }
    } catch (...) {
        // The shared key that cannot be opened gives the styles read so far.
    }
    return styles;
}

} // namespace styles
