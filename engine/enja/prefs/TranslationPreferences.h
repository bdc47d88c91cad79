// The engine's translation preference set as an object: named string values read and
// changed by name, copied and merged, classified and shown as dictionary names, and saved
// into and loaded from a client's stream or storage (the shared preference object), checked,
// and turned into the configuration of a run, which is built once per change of the set and
// shared. Objects come only from the engine: the class is not registered for creation.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/prefs/EnginePreferenceSet.h"
#include "engine/server/PreferenceObject.h"

#include <mutex>

namespace enja {

class TranslationPreferences final
    : public server::PreferenceObject<TranslationPreferences, IDictionaryNameInfo, ICachedDecorePrefs,
                                      IInternalObjectIdentification, IEnginePreferenceSet> {
public:
    static constexpr CLSID kClassId = MizuEJTranslationEngineLib::CLSID_TranslationPreferences;
    static constexpr server::PreferenceObjectConventions kConventions{
        .nullOutResult = E_POINTER,
        .loadCountsChange = true,
        .mergeTakesVanishedAsEmpty = false,
        .loadFailure = E_FAIL,
        .saveFailure = E_FAIL,
    };

    TRANSLATION_PREFERENCES_ENGINE_METHODS
    // Builds and reports as the engine's own call does, but gives 0 for the configuration:
    // no address crosses an interface.
    ICachedDecorePrefs_METHODS
    // The process id and a number that tells this object from the others of its process.
    IInternalObjectIdentification_METHODS
    std::shared_ptr<const DecorePrefs> CachedDecorePrefs(IDispatch* errorInterface,
                                                         bool allowNoSystemDictionary) override;
    IDictionaryNameInfo_METHODS

private:
    friend ObjectBase;
    TranslationPreferences();
    ~TranslationPreferences() override = default;

    // The preference set in the order Validate repairs it.
    void FillEmptyPreference(std::u16string_view name);
    void ReplaceOldSystemDictionaries(IDispatch* errorInterface);

    // The configuration and the change count of the set it was built from.
    std::mutex configurationLock_;
    std::shared_ptr<const DecorePrefs> configuration_;
    ULONG configurationChange_ = 0;
    const std::uint32_t objectNumber_;
};

} // namespace enja
