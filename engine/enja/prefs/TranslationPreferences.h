// The engine's translation preference set as an object: named string values read and
// changed by name, copied and merged, classified and shown as dictionary names, and saved
// into and loaded from a client's stream or storage, checked, and turned into the
// configuration of a run, which is built once per change of the set and shared. Every object keeps the server running
// while it lives. Objects come only from the engine: the class is not registered for
// creation.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/prefs/EnginePreferenceSet.h"
#include "engine/server/PreferenceStore.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/PersistInterfaces.h"

#include <mutex>

namespace enja {

class TranslationPreferences final
    : public com::ComObject<TranslationPreferences, ITranslationPreferences2, IDictionaryNameInfo, ISupportErrorInfo,
                            IPersistStorage, IPersistStream, ICachedDecorePrefs, IInternalObjectIdentification,
                            IEnginePreferenceSet> {
public:
    ITranslationPreferences2_METHODS
    // Builds and reports as the engine's own call does, but gives 0 for the configuration:
    // no address crosses an interface.
    ICachedDecorePrefs_METHODS
    // The process id and a number that tells this object from the others of its process.
    IInternalObjectIdentification_METHODS
    std::shared_ptr<const DecorePrefs> CachedDecorePrefs(IDispatch* errorInterface,
                                                         bool allowNoSystemDictionary) override;
    IDictionaryNameInfo_METHODS
    ISupportErrorInfo_METHODS
    IPersist_METHODS
    IPersistStream_METHODS
    // IPersistStorage; IsDirty serves both persistence interfaces.
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;

    // The set itself, for the engine's own use inside this process.
    server::PreferenceStore& Store() { return store_; }

private:
    friend class com::ComObject<TranslationPreferences, ITranslationPreferences2, IDictionaryNameInfo,
                                ISupportErrorInfo, IPersistStorage, IPersistStream, ICachedDecorePrefs,
                                IInternalObjectIdentification, IEnginePreferenceSet>;
    TranslationPreferences();
    ~TranslationPreferences() override = default;

    // The preference set in the order Validate repairs it.
    void FillEmptyPreference(std::u16string_view name);
    void ReplaceOldSystemDictionaries(IDispatch* errorInterface);

    server::ServerLockHolder serverLock_;
    server::PreferenceStore store_;

    // The configuration and the change count of the set it was built from.
    std::mutex configurationLock_;
    std::shared_ptr<const DecorePrefs> configuration_;
    ULONG configurationChange_ = 0;
    const std::uint32_t objectNumber_;
};

} // namespace enja
