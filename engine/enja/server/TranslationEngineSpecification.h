// The engine's description as the locator and the clients read it: its names, version,
// language pair and the ProgIDs of its companion programs, equal to the values of its
// registry entry, and the engine that made it. Each object keeps the server running.
#pragma once

#include "engine/framework/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

namespace enja {

class TranslationEngineSpecification final
    : public com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification> {
public:
    ITranslationEngineSpecification_METHODS

private:
    friend class com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification>;
    explicit TranslationEngineSpecification(IDispatch* engine) : engine_(engine) {}

    server::ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> engine_;
};

} // namespace enja
