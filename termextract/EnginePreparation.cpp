/*
 * Builds one preferences object in stages and gives it to the engine at the end; later stages
 * override earlier ones, so their order matters. A pair without a usable engine yields null, while
 * a failure of the engine's preferences is thrown as an HRESULT. The interface-language step
 * stands apart from this and swallows its own failures.
 */
#include "termextract/EnginePreparation.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/TranslationStyleStore.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/services/TranslationEngineSpecificationRef.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace termextract {

namespace {

void LoadStoredStyle(const client::TranslationEngineSpecificationRef& specification, const std::string& styleName,
                     IDispatch* preferences)
{
    try {
        client::ReadTranslationStyle(specification.GetFullName(client::kNarrow), styleName, preferences);
    } catch (...) {
        // A style that is not stored or not readable leaves the defaults.
    }
}

void KeepValidDictionaries(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> validator;
    // The dictionary check belongs to ITranslationPreferences2, so an object without that
    // interface ends the preparation here.
    if (FAILED(com::ComPtr<IDispatch>(preferences).As(&validator)) || !validator)
        throw E_NOINTERFACE;
    const client::ITranslationPreferences2Helper helper(preferences);
    std::vector<std::u16string> names = helper.GetDictionaries();
    // The names are read after the stored style was loaded, so those the style brought in are
    // checked too. With A, B and C where B fails, A and C are written back in that order.
    std::erase_if(names, [&](const std::u16string& name) {
        return FAILED(validator->ValidateDictionary(com::Bstr(name).Get(), nullptr));
    });
    helper.SetDictionaries(names);
}

} // namespace

com::ComPtr<ITranslationEngine3> PrepareEngineForPair(const std::string& languagePair, const std::string& styleName,
                                                      const std::vector<std::u16string>& dictionaries)
{
    const client::TranslationEngineSpecificationRef specification =
        client::GetEngineSpecificationForLanguagePair(languagePair);
    if (specification.IsEmpty())
        return nullptr;
    com::ComPtr<ITranslationEngine3> engine;
    const com::ComPtr<IDispatch> object = specification.GetRemoteTranslationEngine();
    if (!object || FAILED(object.As(&engine)) || !engine)
        return nullptr;
    const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine.Get());
    LoadStoredStyle(specification, styleName, preferences.Get());
    KeepValidDictionaries(preferences.Get());
    // The run's list replaces the filtered one as a whole; an empty list keeps the filtered names.
    if (!dictionaries.empty())
        client::ITranslationPreferences2Helper(preferences.Get()).SetDictionaries(dictionaries);
    com::ComPtr<IDispatch> current;
    if (FAILED(engine->get_Preferences(current.ReleaseAndGetAddressOf())) || !current)
        throw E_OUTOFMEMORY;
    if (client::PreferencesDiffer(current.Get(), preferences.Get())) {
        const HRESULT hr = engine->put_Preferences(preferences.Get());
        if (FAILED(hr))
            throw hr;
    }
    return engine;
}

void ApplyInterfaceLanguage()
{
    try {
        client::XQCommonPrefsFile common;
        // Starting from true means that nothing is written unless the read turns the flag to
        // false.
        bool useSystemLanguage = true;
        common.ReadBool(client::kUseOSUserDefaultUILanguageValue, useSystemLanguage);
        std::string name;
        if (!useSystemLanguage && !common.ReadString(client::kCurrentUILanguageValue, name))
            common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
    } catch (...) {
        // The language chosen changes nothing in this library.
    }
}

} // namespace termextract
