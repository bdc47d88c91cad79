// The editor's layer over the shared engine-suite owner: the editor's own preference file,
// the pair and style setters reduced to plain writes of that file (the document does the
// switching), an engine description taken at once, the engine's options editor shown over
// the editor with a local event loop, and preferences checked with the error log window.
#pragma once

#include "client/engine/framework/TranslationEngineSuiteOwner.h"

#include <functional>
#include <string>

class QWidget;

namespace editor {

class TAEngineSuiteOwner : public client::TranslationEngineSuiteOwner {
public:
    // Writes "CurrentLanguagePair"; nothing else.
    void SetCurrentLanguagePair(const std::string& pair) override;
    // The style of the engine's options editor over `parent` (the main window when null);
    // false without a description. Every failure to start the editor is
    // TranslationPreferencesCreationError_NotSupported.
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    // "CurrentOptionName: " + pair, or the default style "".
    std::string GetCurrentOptionName(const std::string& pair) override;
    // Writes "CurrentOptionName: " + pair; nothing else.
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;
    // Takes the described engine at once (nothing when it is the one in use); a null
    // description is ignored.
    void NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec) override;
    // Loads the style's preferences for the description and takes its engine with them.
    virtual void SelectOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec);
    // The base's store, then the check of the preferences, whose failures are swallowed.
    void StoreOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                IDispatch* preferences) override;
    std::unique_ptr<client::PrefFile> CreatePrefFile() override;
    // The engine's check of the preferences, reporting to the error log window. Throws
    // E_NOINTERFACE without ITranslationPreferences2 and a failing HRESULT of the check.
    void ValidatePreferences(IDispatch* preferences) override;

    // The dictionary browser object handed to the options editor in place of the one the
    // dictionary browser connection holds; null whenever getting it fails.
    std::function<com::ComPtr<IDispatch>()> dictionaryBrowser;

protected:
    com::ComPtr<IDispatch> DictionaryBrowserOrNull() const;
};

// Shows the options editor's dialog on the preferences with the style name and browser,
// over `parent` (disabled until the dialog ends; enabled again in every outcome), and waits
// in a local event loop until the editor says the dialog closed, lets its notifier go, or
// the application quits. True when the preferences' change count moved. Throws
// E_NOINTERFACE for an editor without its editing interface or preferences without
// ITranslationPreferences2, and the editor's failing HRESULTs.
bool EditPreferences(QWidget* parent, IUnknown* editor, IDispatch* preferences, const std::string& name,
                     IDispatch* dictionaryBrowser);

} // namespace editor
