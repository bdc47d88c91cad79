// The document's run of the engine's translation options editor for a style (the status
// bar's style chooser asks for it): the dictionary browser follows the document first and is
// handed to the editor, and a confirmed edit is checked and marks the document modified. The
// options commands hand the editor the same browser.
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/TAEngineSuiteOwner.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/ui/Application.h"

namespace editor {

namespace {

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// The browser of the connection for the editor, made when needed; none when it cannot be had.
com::ComPtr<IDispatch> ConnectedBrowser(IDispatch* preferences)
{
    com::ComPtr<IDispatch> browser;
    try {
        if (const com::ComPtr<IUnknown> held = DictionaryBrowserConnection::Get().GetBrowser(preferences))
            held->QueryInterface(IID_IDispatch, browser.ReleaseAndGetVoidAddress());
    } catch (...) {
        browser.Reset();
    }
    return browser;
}

} // namespace

com::ComPtr<IDispatch> TranslatorAssistantDoc::BrowserFollowingDocument(IDispatch* preferences)
{
    try {
        SyncDictionaryBrowser(true, true, false);
    } catch (...) {
        return {};
    }
    return dictionaryBrowser ? DictionaryBrowserOrNull() : ConnectedBrowser(preferences);
}

bool TranslatorAssistantDoc::EditOptionPreferences(const std::string& name,
                                                   const client::TranslationEngineSpecificationRef& spec,
                                                   IDispatch* preferences, QWidget* parent)
{
    return EditOptions(name, spec, preferences, parent);
}

bool TranslatorAssistantDoc::EditOptions(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                         IDispatch* preferences, QWidget* parent)
{
    if (spec.IsEmpty())
        return false;
    if (parent == nullptr)
        parent = MainWindowOrNull();
    const com::ComPtr<IUnknown> editor = client::CreatePreferencesEditorForSpecification(spec);
    if (!editor)
        return false;
    const DictionaryBrowserCall call;
    const com::ComPtr<IDispatch> browser = BrowserFollowingDocument(preferences);
    if (!EditPreferences(parent, editor.Get(), preferences, name, browser.Get()))
        return false;
    ValidatePreferences(preferences);
    SetModifiedFlag(true);
    return true;
}

} // namespace editor
