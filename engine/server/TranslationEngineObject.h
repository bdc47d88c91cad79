// What both engines' objects share, the object that clients create from an engine program:
// it carries the client's current preferences and error object (read and replaced under
// one lock), hands out the engine's description, makes default preferences, which are also
// what the object holds and hands out while the client has given none, translates a text
// synchronously and starts background translations. Every object keeps the server running
// while it lives; it cannot be aggregated. Each engine derives its object from
// TranslationEngineObject with its preference set, its background translation and the
// interfaces of its own, and gives its texts and its default dictionary list.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/EngineClientObjects.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/ServerLock.h"
#include "engine/server/TranslationEngineSpecification.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// What one engine's object says of itself; constants that live as long as the program.
struct EngineObjectTexts {
    const EngineDescriptionTexts& description;
    // The system dictionary that a default set names after the default list.
    std::u16string_view systemDictionary;
    // The named preferences of a default set, in the order they are written.
    std::span<const NamedPreference> namedDefaults;
};

// `Preferences` is the engine's preference set (a PreferenceObject); `Run` its background
// translation, whose Start takes the client's objects.
template <class Derived, class Preferences, class Run, class... OwnInterfaces>
class TranslationEngineObject
    : public com::ComObject<Derived, ITranslationEngine3, OwnInterfaces..., ISupportErrorInfo> {
public:
    using ObjectBase = com::ComObject<Derived, ITranslationEngine3, OwnInterfaces..., ISupportErrorInfo>;

    HRESULT get_TranslationEngineSpecification(IDispatch** spec) override
    {
        if (spec == nullptr)
            return E_POINTER;
        *spec = nullptr;
        return EngineMethod([&] {
            *spec = TranslationEngineSpecification::Create(texts_.description, static_cast<ITranslationEngine3*>(this))
                        .Detach();
        });
    }

    HRESULT ShallowClone(IDispatch** copiedEngine) override
    {
        if (copiedEngine != nullptr)
            *copiedEngine = nullptr;
        return E_NOTIMPL;
    }

    HRESULT get_Preferences(IDispatch** prefs) override
    {
        if (prefs == nullptr)
            return E_POINTER;
        *prefs = nullptr;
        const com::ComPtr<IDispatch> preferences = EnsurePreferences();
        if (preferences == nullptr)
            return GetDefaultPreferences(prefs);
        return HandOut(preferences, prefs);
    }

    HRESULT put_Preferences(IDispatch* value) override
    {
        clientObjects_.SetPreferences(value);
        return S_OK;
    }

    HRESULT get_ErrorInterface(IDispatch** ErrorInterface) override
    {
        return HandOut(clientObjects_.ErrorInterface(), ErrorInterface);
    }

    HRESULT put_ErrorInterface(IDispatch* value) override
    {
        clientObjects_.SetErrorInterface(value);
        return S_OK;
    }

    HRESULT GetDefaultPreferences(IDispatch** prefs) override
    {
        if (prefs == nullptr)
            return E_INVALIDARG;
        *prefs = nullptr;
        return EngineMethod([&] {
            com::ComPtr<Preferences> made = Preferences::Create();
            WriteDefaultPreferences(*made, defaultDictionaries_, texts_.systemDictionary, texts_.namedDefaults);
            *prefs = static_cast<ITranslationPreferences2*>(made.Detach());
        });
    }

    HRESULT Translate(BSTR sourceText, BSTR* translatedText) override
    {
        if (translatedText == nullptr)
            return E_POINTER;
        *translatedText = nullptr;
        return EngineMethod([&] {
            const auto begin = [this](IDispatch* source, IDispatch* sink, IDispatch* progress) {
                return Begin(source, sink, progress, nullptr);
            };
            *translatedText = TranslateInMemory(sourceText, begin).Detach();
        });
    }

    HRESULT TranslateOneSentence(BSTR sourceText, BSTR* translatedText) override
    {
        return Translate(sourceText, translatedText);
    }

    HRESULT StartTranslation(IDispatch* translationSource, IDispatch* translationSink, IDispatch* translationProgress,
                             IDispatch* startContext, IDispatch** backgroundTranslation) override
    {
        if (backgroundTranslation == nullptr)
            return E_POINTER;
        *backgroundTranslation = nullptr;
        return EngineMethod([&] {
            *backgroundTranslation =
                Begin(translationSource, translationSink, translationProgress, startContext).Detach();
        });
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return riid == IID_ITranslationEngine3 ? S_OK : S_FALSE;
    }

protected:
    // `defaultDictionaries` come first in a default set, before the system dictionary.
    TranslationEngineObject(const EngineObjectTexts& texts, std::vector<std::u16string> defaultDictionaries)
        : texts_(texts), defaultDictionaries_(std::move(defaultDictionaries))
    {
    }
    ~TranslationEngineObject() override = default;

    // The engine's check of every translation before its run starts, given the client's
    // error object; it throws what fails the request. None unless the engine has one.
    virtual void CheckRequest(IDispatch* /*errorInterface*/) {}

    // The preferences and error object the client has set, as they are (null when none).
    com::ComPtr<IDispatch> CurrentPreferences() const { return clientObjects_.Preferences(); }
    com::ComPtr<IDispatch> CurrentErrorInterface() const { return clientObjects_.ErrorInterface(); }

private:
    // The client's preferences, or a default set made and kept when it has given none.
    com::ComPtr<IDispatch> EnsurePreferences()
    {
        return clientObjects_.EnsurePreferences([this](IDispatch** made) { return GetDefaultPreferences(made); });
    }

    // A background translation with the engine's preferences and error object, started.
    com::ComPtr<Run> Begin(IDispatch* source, IDispatch* sink, IDispatch* progress, IDispatch* startContext)
    {
        const com::ComPtr<IDispatch> errors = clientObjects_.ErrorInterface();
        CheckRequest(errors.Get());
        const com::ComPtr<IDispatch> preferences = EnsurePreferences();
        com::ComPtr<Run> run = Run::Create();
        const HRESULT hr = run->Start(preferences.Get(), source, sink, progress, errors.Get(), startContext);
        if (FAILED(hr))
            throw hr;
        return run;
    }

    const EngineObjectTexts& texts_;
    ServerLockHolder serverLock_;
    EngineClientObjects clientObjects_;
    const std::vector<std::u16string> defaultDictionaries_;
};

} // namespace server
