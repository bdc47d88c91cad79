// The object clients create from the Japanese-to-English engine program: it carries the
// client's current preferences and error object (read and replaced under its lock), hands
// out the engine's description, makes default preferences, translates a text
// synchronously and starts background translations, each after the code-page entry check.
// Every object keeps the server running while it lives.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/jaen/server/BackgroundTranslation.h"
#include "engine/server/EngineClientObjects.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <string>
#include <vector>

namespace jaen {

class TranslationEngine final : public com::ComObject<TranslationEngine, ITranslationEngine3, ISupportErrorInfo> {
public:
    ITranslationEngine3_METHODS
    ISupportErrorInfo_METHODS

private:
    friend class com::ComObject<TranslationEngine, ITranslationEngine3, ISupportErrorInfo>;
    // Takes the default dictionary list of the program folder's list files.
    TranslationEngine();
    ~TranslationEngine() override = default;

    com::ComPtr<IDispatch> EnsurePreferences();
    // A background translation with the engine's preferences and error object, started.
    com::ComPtr<BackgroundTranslation> Begin(IDispatch* source, IDispatch* sink, IDispatch* progress,
                                             IDispatch* startContext);

    server::ServerLockHolder serverLock_;
    server::EngineClientObjects clientObjects_;
    const std::vector<std::u16string> defaultDictionaries_;
};

} // namespace jaen
