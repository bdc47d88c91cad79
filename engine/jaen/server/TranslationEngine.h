// The Japanese-to-English engine's object that clients create from the engine program: the
// object both engines share (TranslationEngineObject) with this engine's description,
// default preferences and background translation, every translation after the code-page
// entry check.
#pragma once

#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/server/BackgroundTranslation.h"
#include "engine/server/TranslationEngineObject.h"

namespace jaen {

class TranslationEngine final
    : public server::TranslationEngineObject<TranslationEngine, TranslationPreferences, BackgroundTranslation> {
private:
    friend ObjectBase;
    // Takes the default dictionary list of the program folder's list files.
    TranslationEngine();
    ~TranslationEngine() override = default;

    void CheckRequest(IDispatch* errorInterface) override;
};

} // namespace jaen
