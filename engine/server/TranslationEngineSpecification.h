// An engine's description as the locator and the clients read it: its names, version,
// language pair and the ProgIDs of its companion programs, equal to the values of its
// registry entry, and the engine that made it. Each engine program gives its own texts;
// each object keeps the server running.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <string_view>

namespace server {

// The texts one engine program describes itself with.
struct EngineDescriptionTexts {
    std::u16string_view fullName;
    std::u16string_view versionIndependentFullName;
    std::u16string_view familyName;
    std::u16string_view majorVersionName;
    std::u16string_view fileVersion;
    std::u16string_view languagePair;
    std::u16string_view sourceLanguage;
    std::u16string_view targetLanguage;
    std::u16string_view engineProgID;
    std::u16string_view preferencesEditorProgID;
    std::u16string_view dictionaryBrowserProgID;
    std::u16string_view userDictionaryEditorProgID;
    std::u16string_view tmaEditorProgID;
    std::u16string_view fuzzyMatchEditorProgID;
};

class TranslationEngineSpecification final
    : public com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification> {
public:
    ITranslationEngineSpecification_METHODS

private:
    friend class com::ComObject<TranslationEngineSpecification, ITranslationEngineSpecification>;
    // `texts` lives as long as the program (each engine's are a constant).
    TranslationEngineSpecification(const EngineDescriptionTexts& texts, IDispatch* engine)
        : texts_(texts), engine_(engine)
    {
    }

    const EngineDescriptionTexts& texts_;
    ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> engine_;
};

} // namespace server
