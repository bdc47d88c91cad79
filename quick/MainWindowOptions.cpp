// The main window's options: the options sheet (command 5001) and the engine's options editor
// (commands 5002 and 5005, and a style edited from the choosers or the sheet's engine page).
#include "quick/MainWindow.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/framework/EditEnginePreferences.h"
#include "client/framework/AppBase.h"
#include "client/framework/ExceptionReport.h"
#include "common/services/StringConversion.h"
#include "platform/com/Bstr.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"
#include "quick/ConfigDialog.h"
#include "quick/DictionaryBrowserConnection.h"

namespace quick {

namespace {

// The dictionary browser as the editor's extra object; none when it cannot be had.
com::ComPtr<IDispatch> DictionaryBrowserForEditor()
{
    try {
        const com::ComPtr<IUnknown> browser = DictionaryBrowserConnection::Get().GetBrowser();
        com::ComPtr<IDispatch> automation;
        if (browser)
            browser->QueryInterface(IID_IDispatch, automation.ReleaseAndGetVoidAddress());
        return automation;
    } catch (...) {
        return {};
    }
}

} // namespace

QWidget* MainWindow::EditorParent(QWidget* parent) const
{
    if (parent != nullptr)
        return parent;
    if (client::AppBase* application = client::AppBase::Instance(); application != nullptr && application->MainWindow())
        return application->MainWindow();
    return Frame();
}

bool MainWindow::EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                       IDispatch* preferences, QWidget* parent)
{
    if (spec.IsEmpty())
        return false;
    parent = EditorParent(parent);
    const com::ComPtr<IUnknown> editor = client::CreatePreferencesEditorForSpecification(spec);
    if (!editor)
        return false;
    const com::ComPtr<IDispatch> browser = DictionaryBrowserForEditor();
    return client::EditEnginePreferences(parent, editor.Get(), preferences, client::NarrowToWideString(name), true,
                                         browser.Get());
}

void MainWindow::ShowEngineOptions(QWidget* parent, const char* panel)
{
    parent = EditorParent(parent);
    const com::ComPtr<IUnknown> editor = CreatePreferencesEditor();
    com::ComPtr<IPreferencesEditing> editing;
    if (editor)
        editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress());
    if (editing && panel != nullptr)
        editing->ShowPanel(com::Bstr(client::NarrowToWideString(panel)).Get());
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    const std::string pair = GetCurrentLanguagePair();
    const std::string style = GetCurrentOptionName(pair);
    const std::string title = GetCurrentOptionDisplayName(pair);
    const com::ComPtr<IDispatch> browser = DictionaryBrowserForEditor();
    if (!client::EditEnginePreferences(parent, editor.Get(), preferences.Get(), client::NarrowToWideString(title), true,
                                       browser.Get()))
        return;
    StoreOptionPreferences(style, GetEngineSpecification(), preferences.Get());
    engineFailureNoted = false;
}

void MainWindow::ShowSettingsSheet(int page)
{
    RunSettingsSheet(OptionsSheetCaption(), page, true);
}

void MainWindow::RunSettingsSheet(const QString& caption, int page, bool releaseHotKey)
{
    ConfigDialog sheet(caption, Frame(), this, page);
    inSettingsSheet_ = true;
    if (releaseHotKey)
        UnregisterHotKey();
    try {
        if (sheet.DoModal() == ui::IDOK)
            LoadPreferences();
        else if (releaseHotKey)
            RegisterHotKeyFromPreferences();
    } catch (...) {
        inSettingsSheet_ = false;
        throw;
    }
    inSettingsSheet_ = false;
    engineFailureNoted = false;
}

void MainWindow::AddOptionsCommands(ui::CommandTarget& target)
{
    target.OnCommand(ID_OPTIONS, [this] { ShowSettingsSheet(-1); });
    const auto editor = [this](const char* panel) {
        try {
            ShowEngineOptions(nullptr, panel);
        } catch (...) {
            client::ReportCaughtException(std::current_exception());
        }
    };
    target.OnCommand(ID_TRANSLATION_OPTIONS, [editor] { editor(nullptr); });
    target.OnCommand(ID_SHOW_DICTIONARIES, [editor] { editor("DictionariesPanel"); });
}

} // namespace quick
