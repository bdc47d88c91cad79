// The window's hold on its engine: the language pair and the translation style it
// translates with, the engine object with its preferences and description, created on first
// use, and whether a failure to get it was already reported to the user. The engine of a
// pair is the locator's choice (the configured engine of the pair, else the newest one);
// the style is kept by name and handed to the window's hooks, while the stored styles
// themselves belong to the client library's style store, which this owner does not load.
#pragma once

#include "client/engine/TranslationEngineSpecificationRef.h"
#include "platform/com/ComPtr.h"

#include <functional>
#include <string>
#include <string_view>

namespace quick {

inline constexpr const char* kDefaultLanguagePair = "English to Japanese";

class QuickEngineOwner {
public:
    using SpecificationFinder = std::function<client::TranslationEngineSpecificationRef(std::string_view pair)>;

    QuickEngineOwner();
    virtual ~QuickEngineOwner();
    QuickEngineOwner(const QuickEngineOwner&) = delete;
    QuickEngineOwner& operator=(const QuickEngineOwner&) = delete;

    bool HasEngine() const { return static_cast<bool>(engine_); }
    // The engine, made on first use with its preferences handed back to it. Throws
    // TranslationEngineCreationError_CannotBeStarted (with the failing result, when there is
    // one) when no engine serves the pair or it cannot be started.
    com::ComPtr<IDispatch> GetEngine();
    // The preferences the engine translates with (the engine is made first).
    com::ComPtr<IDispatch> GetPreferences();
    client::TranslationEngineSpecificationRef GetEngineSpecification();
    // Lets go of the engine, its preferences and description; the next use makes them anew.
    void ReleaseSuiteObjects();

    const std::string& GetCurrentLanguagePair() const { return pair_; }
    // A different pair lets go of the engine.
    void SetCurrentLanguagePair(std::string_view pair);
    const std::string& GetCurrentOptionName() const { return optionName_; }
    void SetCurrentOptionName(std::string_view pair, std::string_view name);

    // Takes another program's engine, preferences and description as its own.
    virtual void UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification);

    // How the engine of a pair is found: the locator's choice unless replaced.
    void SetSpecificationFinder(SpecificationFinder finder) { finder_ = std::move(finder); }

    // An engine failure was reported to the user; automatic translation waits until cleared.
    bool engineFailureNoted = false;
    // The engine only comes from UseEngineObjects.
    bool noAutomaticEngine = false;

protected:
    // After a new engine's preferences were taken: the window's checks of them.
    virtual void ValidatePreferences(IDispatch* /*preferences*/) {}
    // The style changed for the current pair.
    virtual void ReapplyOption() {}

private:
    SpecificationFinder finder_;
    std::string pair_ = kDefaultLanguagePair;
    std::string optionName_;
    com::ComPtr<IDispatch> engine_;
    com::ComPtr<IDispatch> preferences_;
    client::TranslationEngineSpecificationRef specification_;
};

} // namespace quick
