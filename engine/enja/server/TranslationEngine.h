// The object that clients create from the engine program: it carries the client's current
// preferences and error object, hands out the engine's description, makes default
// preferences, translates a text synchronously and starts background translations. Every
// object keeps the server running while it lives; it cannot be aggregated.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/server/BackgroundTranslation.h"
#include "engine/server/EngineClientObjects.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <string>
#include <vector>

namespace enja {

// The engine's own codes of dictionary-file operations.
inline constexpr INT kListingFailed = 0x20000000;

// The main system dictionary that default preferences name after the default list.
inline constexpr std::u16string_view kMainSystemDictionary = u"builtin://Quillmark E to J Dictionary.sdej";

class TranslationEngine final
    : public com::ComObject<TranslationEngine, ITranslationEngine3, ITMAEditing, IXQDictionaryInformation,
                            ISupportErrorInfo> {
public:
    ITranslationEngine3_METHODS
    ISupportErrorInfo_METHODS
    // The engine's dictionary files (EngineDictionaryFiles.cpp): translation memories, and
    // the files of every kind.
    ITMAEditing_METHODS
    IXQDictionaryInformation_METHODS

    // The synchronous translation: a background run over in-memory objects, waited for.
    // The run's outcome is the result; its failures have been reported to the error object.
    virtual HRESULT TranslateWithContext(BSTR sourceText, IDispatch* startContext, BSTR* translatedText);

private:
    friend class com::ComObject<TranslationEngine, ITranslationEngine3, ITMAEditing, IXQDictionaryInformation,
                                ISupportErrorInfo>;
    // With the default dictionary list of the program's folder, or with the given one.
    TranslationEngine();
    explicit TranslationEngine(std::vector<std::u16string> defaultDictionaries);
    ~TranslationEngine() override = default;

    com::ComPtr<IDispatch> EnsurePreferences();
    // A background translation of the engine's preferences and error object, started.
    com::ComPtr<BackgroundTranslation> Begin(IDispatch* source, IDispatch* sink, IDispatch* progress,
                                             IDispatch* startContext);

    server::ServerLockHolder serverLock_;
    server::EngineClientObjects clientObjects_;
    const std::vector<std::u16string> defaultDictionaries_;
};

} // namespace enja
