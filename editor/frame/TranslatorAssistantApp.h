// The editor's application object. Its start-up holds the named lock "BilingualEditor" for
// the process's life, registers or unregisters the automation class ("RegServer",
// "UnregServer") or serves it, makes the document manager and template, the main frame, the
// error log window and the PDF reader binding, trims the document menu to the installed
// companions, and, unless started for automation, registers the document type with the
// shell, opens what the command line names and shows the main window. Every message and
// idle pass runs inside the editor's error guard. It also does the work of the automation
// object on the client document.
#pragma once

#include "editor/document/CReadOfficeDocHelper.h"

#include "client/framework/AppBase.h"
#include "client/framework/ComServer.h"
#include "platform/xml/Document.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ui {
class CommandLineInfo;
class Document;
class NamedLock;
} // namespace ui

namespace editor {

class MainFrame;
class TranslatorAssistantDoc;

// The named lock every running editor holds, by which other programs see one running.
inline constexpr const char* kEditorLockName = "BilingualEditor";

class TranslatorAssistantApp : public client::AppBase, public CReadOfficeDocHelper {
public:
    TranslatorAssistantApp();
    ~TranslatorAssistantApp() override;

    // The process's editor application object, or null.
    static TranslatorAssistantApp* Instance();
    client::ComModule& Module() { return module_; }

    bool StartApplication() override;
    int ExitApplicationInstance() override;
    // The base idle pass inside the guard; no further pass after a reported failure.
    bool OnIdle(long count) override;
    // Timers and program message 1354 start no new round of idle passes.
    bool IsIdleMessage(const QEvent& event) const override;
    // Window creation and painting keep the layer's handling; for every other event a file
    // exception is reported as such and any other failure as an unspecified one.
    void ProcessWndProcException(std::exception_ptr error, const QEvent& event) override;
    // A document whose path equals `path` (compared as UTF-16 code units) is brought forward;
    // otherwise the document manager opens the file.
    bool OpenDocumentFile(const std::filesystem::path& path) override;
    ui::Document* OpenDocument(const std::filesystem::path& path);
    // Message boxes carry the product display name as their title.
    int DoMessageBox(const QString& text, unsigned type, unsigned helpId) override;

    // The automation object's work: the client document made (once) and shown with the
    // main window, then given the text to translate.
    void PrepareClientDocument();
    void DestroyMainWindow();
    void TranslateTextForClient(std::u16string_view pair, std::u16string_view style, std::u16string_view text);
    // The client document's translation so far; empty without one.
    std::u16string GetTranslatedTextForClient() const;
    bool ShowsMainWindowAtStart() const { return showAtStart_; }
    bool IsCreatingClientDocument() const { return creatingClientDocument_; }

    MainFrame* GetMainFrame() const;

    // The program message that must not restart idle passes.
    static constexpr unsigned kNonIdleMessage = 1354;

private:
    bool CreateDocumentTemplate();
    bool CreateMainFrame();
    void TrimDocumentMenu();
    bool RunShellCommand(const ui::CommandLineInfo& commandLine);
    // Opens the print request's file and prints it at once.
    void PrintShellFile(const ui::CommandLineInfo& commandLine);
    void ShowMainWindowAtStart();
    void FillDocumentHooks();
    void AddCommands();
    void OnAppAbout();
    void OnLoadStyleManager();

    client::ComModule module_;
    std::unique_ptr<ui::NamedLock> editorLock_;
    MainFrame* mainFrame_ = nullptr;
    std::unique_ptr<xml::Document> documentMenu_;
    bool showAtStart_ = true;
    bool creatingClientDocument_ = false;
};

// Gives the text kit's undoable commands their names in the interface language.
void SetUndoCommandNames();

// The registry script of the automation class, its variables filled in but the program's
// path ("Module"), which the registrar supplies.
std::string ApplicationRegistryScript();

} // namespace editor
