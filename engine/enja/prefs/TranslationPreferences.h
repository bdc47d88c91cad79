// The engine's translation preference set as an object: named string values read and
// changed by name, copied and merged, classified and shown as dictionary names, and saved
// into and loaded from a client's stream or storage. Every object keeps the server running
// while it lives. Objects come only from the engine: the class is not registered for
// creation.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/server/PreferenceStore.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/PersistInterfaces.h"

namespace enja {

class TranslationPreferences final
    : public com::ComObject<TranslationPreferences, ITranslationPreferences2, IDictionaryNameInfo, ISupportErrorInfo,
                            IPersistStorage, IPersistStream> {
public:
    ITranslationPreferences2_METHODS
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
                                ISupportErrorInfo, IPersistStorage, IPersistStream>;
    TranslationPreferences() = default;
    ~TranslationPreferences() override = default;

    server::ServerLockHolder serverLock_;
    server::PreferenceStore store_;
};

} // namespace enja
