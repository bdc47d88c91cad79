/*
 * Carries the editor from its command line to its exit and ties documents, main frame and COM
 * clients together. The constructor fills the document hooks and the command table;
 * StartApplication then makes the document manager, the template, the main frame and the trimmed
 * menu in that order, as later steps use earlier ones. The start ends either hidden, waiting for a
 * client, or with the shell's request carried out. A client's translation request goes through
 * PrepareClientDocument to the automation document. These paths share mainFrame_, which turns null
 * when the frame is destroyed, hence the null tests.
 */
#include "editor/frame/TranslatorAssistantApp.h"

#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/frame/AppPrefsDlg.h"
#include "editor/frame/ChildFrame.h"
#include "editor/frame/CommandErrorGuard.h"
#include "editor/frame/DocumentMenuTrim.h"
#include "editor/frame/FrameCommands.h"
#include "editor/frame/FrameResources.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MyDocTemplate.h"
#include "editor/frame/TranslatorAssistantApplication.h"
#include "editor/frame/XQTADocManager.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/TranslatorAssistantView.h"

#include "editor/commands/AltWordDialog.h"
#include "editor/commands/SideWindowCommands.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/CPDFImporter.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/framework/AppTemplateCommandLine.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/CAboutDlg.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "client/framework/SharedSettingsEditor.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/Registrar.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/Document.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/NamedLock.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>
#include <utility>

namespace editor {
namespace {

// Three seconds between ticks; IsIdleMessage keeps timer events from counting as a reason for an
// idle pass.
constexpr int kWakeUpPeriodMs = 3000;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_OPTIONS = 34000;
constexpr unsigned ID_APP_OPTIONS_SHARED = 34002;
constexpr unsigned ID_LOAD_STYLE_MANAGER = 34001;
constexpr unsigned kAboutTemplate = 100;
constexpr int kDocumentIcon = 129;

// Set by the constructor and cleared by the destructor, so Instance() gives null outside the
// application's life.
TranslatorAssistantApp* theApp = nullptr;

// Names between percent signs are filled in by ApplicationRegistryScript. %Module% has no row in
// kRegistryVariables, so it is still in the text when the registrar gets it.
constexpr const char* kApplicationRegistryScript = R"(HKCR
{
	ForceRemove %ProgID%.1 = s '%Product% Deroveravoz Ezuzezeve Application Class'
	{
		CLSID = s '%ClsID%'
	}
	ForceRemove %ProgID% = s '%Product% Deroveravoz Ezuzezeve Application Class'
	{
		CLSID = s '%ClsID%'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% Deroveravoz Ezuzezeve Application Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			LocalServer32 = s '%Module%'
		}
	}
}
)";

// The closing percent sign is part of each name, which keeps %Product% from matching inside
// %ProductJ%. A value must not contain its own variable, or the replacement loop would not end.
const std::pair<const char*, const char*> kRegistryVariables[] = {
    {"%RegCompany%", "Quillmark_Corp"},
    {"%RegProduct%", "KMaxV4"},
    {"%ProductJ%", "Quillmark K MAX 2005"},
    {"%ProductFullNameJ%", "Quillmark K MAX 2005"},
    {"%Product%", "Quillmark K MAX 2005"},
    {"%ClsID%", "{621930C5-BBB2-4325-BDDB-635C449AE79F}"},
    {"%ProgID%", "BilingualEditor.Application"},
};

// The class's keys are the registry script's; the type library is the program's own, which
// the server's registration adds.
HRESULT UpdateApplicationRegistry(bool registering)
{
    registry::Registrar registrar;
    const std::string script = ApplicationRegistryScript();
    return registering ? registrar.StringRegister(script) : registrar.StringUnregister(script);
}

std::vector<client::ComClassEntry> ClassTable()
{
    return {client::ComClassEntry{TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication,
                                  UpdateApplicationRegistry, CreateTranslatorAssistantClassObject, {}, {}, 0}};
}

bool EnglishInterface()
{
    return client::UILanguageIndex == client::eUILanguageEnglish;
}

// Every failure of a handler, an update or an idle pass ends in the editor's one report.
void ReportThroughEditorGuard(std::exception_ptr error)
{
    try {
        // Rethrowing makes the stored exception the current one again, so that ReportCaughtFailure
        // can be called from within a handler.
        std::rethrow_exception(std::move(error));
    } catch (...) {
        ReportCaughtFailure();
    }
}

// The first view that stands in a ChildFrame decides; a document without such a view gives null,
// which callers test for.
ChildFrame* ChildFrameOf(const ui::Document& document)
{
    for (ui::ViewBase* view : document.Views()) {
        if (auto* child = dynamic_cast<ChildFrame*>(view->GetParentFrame()))
            return child;
    }
    return nullptr;
}

// Closes the print preview that stands in the frame in place of its view; false when none does.
bool ClosePrintPreviewOf(ui::FrameWindow& frame)
{
    // The cast also gives null when the frame has no central widget, so that case counts as no
    // preview.
    auto* preview = qobject_cast<ui::PreviewView*>(frame.centralWidget());
    if (preview == nullptr)
        return false;
    preview->Close();
    return true;
}

} // namespace

std::string ApplicationRegistryScript()
{
    std::string script = kApplicationRegistryScript;
    for (const auto& [name, value] : kRegistryVariables) {
        const std::string variable = name;
        // The search resumes where the value was put in, so every occurrence is replaced:
        // "%ProgID%.1" becomes "BilingualEditor.Application.1", and the next find goes on from the
        // start of that value.
        for (std::size_t at = script.find(variable); at != std::string::npos; at = script.find(variable, at))
            script.replace(at, variable.size(), value);
    }
    return script;
}

// The language is read at the time of the call, so names set earlier don't follow a later change
// of language.
void SetUndoCommandNames()
{
    // Starting from the names in force keeps those that aren't assigned below.
    textkit::UndoCommandNames names = textkit::GetUndoCommandNames();
    const bool english = EnglishInterface();
    names.typing = english ? u"Typing" : u"入力";
    names.cut = english ? u"Cut" : u"切り取り";
    names.clear = english ? u"Clear" : u"削除";
    names.paste = english ? u"Paste" : u"貼り付け";
    names.drag = english ? u"Drag" : u"移動";
    names.drop = english ? u"Drop" : u"移動";
    names.dragAndDrop = english ? u"Drag and Drop" : u"移動";
    textkit::SetUndoCommandNames(names);
}

// The hooks and commands set up here capture this object, so it must stay at its address while
// they are in use. They are in place before StartApplication makes the first document or window.
TranslatorAssistantApp::TranslatorAssistantApp() : module_(ClassTable(), "")
{
    theApp = this;
    ui::SetExceptionGuard(ReportThroughEditorGuard);
    TranslatorAssistantApplication::SetServer(&module_);
    EnableWakeUpTimer(true, kWakeUpPeriodMs);
    FillDocumentHooks();
    InstallCompanionHooks();
    UseUndefinedWordsWindows();
    AddCommands();
}

TranslatorAssistantApp::~TranslatorAssistantApp()
{
    // The hooks hold lambdas that capture this object; empty ones take their place so that no
    // document calls into an application that is gone.
    GetDocumentHooks() = DocumentHooks{};
    TranslatorAssistantApplication::SetServer(nullptr);
    if (theApp == this)
        theApp = nullptr;
}

TranslatorAssistantApp* TranslatorAssistantApp::Instance()
{
    return theApp;
}

// Returns false when the program is to end at once: the command line was fully dealt with, a step
// failed, an exception got this far, or the shell's request left nothing to stay open for.
bool TranslatorAssistantApp::StartApplication()
{
    try {
        // Held in a member, so the lock outlasts this function and goes with the application
        // object unless it is reset before.
        editorLock_ = std::make_unique<ui::NamedLock>(kEditorLockName);
        client::AppTemplateCommandLine commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        // The manager must be there before CreateDocumentTemplate adds the template.
        SetDocManager(std::make_unique<XQTADocManager>());
        if (!CreateDocumentTemplate())
            return false;
        SetUndoCommandNames();
        if (!CreateMainFrame())
            return false;
        GetErrorLoggingWindow();
        SetPdfImportAvailable(SetPDFImporter(std::make_unique<CPDFImporter>()));
        // Runs after the template and the frame exist, because it cuts the template's menu by what
        // the frame reports.
        TrimDocumentMenu();
        // This branch returns before the file type is registered and before the shell's request,
        // so files named on the command line aren't opened in a start for a client.
        if (commandLine.RunEmbedded() || commandLine.RunAutomated()) {
            // Hidden until a client asks for a translation; a client that never does lets
            // the editor end with its last object, and one that never comes ends it too.
            showAtStart_ = false;
            SetUserControl(false);
            client::EndWithoutClients(module_);
            return true;
        }
        RegisterShellFileType("WQDeroveravozEzuzezeve.Document", u"Quillmark K MAX 2005 対訳翻訳ドキュメント", ".tad",
                              kDocumentIcon, eModeFromCommandLine);
        if (!RunShellCommand(commandLine))
            return false;
        ShowMainWindowAtStart();
        return true;
    } catch (...) {
        return false;
    }
}

bool TranslatorAssistantApp::CreateDocumentTemplate()
{
    auto docTemplate = std::make_unique<MyDocTemplate>(
        [] { return new ChildFrame(); }, [](QWidget* parent) { return new TranslatorAssistantView(parent); });
    // Loads the string and the menu before the template is handed over, so the manager gets it
    // complete and TrimDocumentMenu finds a menu to work on.
    docTemplate->LoadTemplate();
    AddDocTemplate(std::move(docTemplate));
    return true;
}

bool TranslatorAssistantApp::CreateMainFrame()
{
    auto frame = std::make_unique<MainFrame>();
    // On failure the unique_ptr still owns the frame and destroys it.
    if (!frame->Create())
        return false;
    // From here the frame belongs to Qt, which deletes it on close; mainFrame_ is a plain pointer
    // and must not be deleted here.
    mainFrame_ = frame.release();
    mainFrame_->setAttribute(Qt::WA_DeleteOnClose);
    mainFrame_->setAcceptDrops(true);
    SetMainWindow(mainFrame_);
    // Without this the pointer would dangle after the user closes the frame, and the null tests
    // elsewhere would pass wrongly.
    QObject::connect(mainFrame_, &QObject::destroyed, this, [this] { mainFrame_ = nullptr; });
    return true;
}

void TranslatorAssistantApp::TrimDocumentMenu()
{
    if (GetDocManager() == nullptr || GetDocManager()->Templates().empty() || mainFrame_ == nullptr)
        return;
    ui::DocTemplate& docTemplate = *GetDocManager()->Templates().front();
    // The qualified name reaches the free function; the bare name would find this member. The
    // result stays in documentMenu_ while the template is given its root element.
    documentMenu_ = editor::TrimDocumentMenu(docTemplate.Menu(), mainFrame_->HasElectronicDictionaryViewer(),
                                             mainFrame_->HasTradosToolbar());
    docTemplate.SetMenu(documentMenu_->DocumentElement());
}

// The shell's request of the command line: a new document, or each named file opened in
// turn (a file that fails is reported by its opening and the others go on). The start ends
// only when not one of the named files opened. A print request prints its one file at once,
// on the printer it names if it names one, and the start then ends.
bool TranslatorAssistantApp::RunShellCommand(const ui::CommandLineInfo& commandLine)
{
    // Stays true for a new document and for a request for nothing, so both let the start go on.
    bool result = true;
    const bool guarded = CommandErrorGuard([&] {
        if (commandLine.Command() == ui::CommandLineInfo::ShellCommand::FileNew) {
            OnFileNew();
            return;
        }
        if (commandLine.Command() == ui::CommandLineInfo::ShellCommand::FileNothing)
            return;
        if (commandLine.Command() == ui::CommandLineInfo::ShellCommand::FilePrint ||
            commandLine.Command() == ui::CommandLineInfo::ShellCommand::FilePrintTo) {
            PrintShellFile(commandLine);
            result = false;
            return;
        }
        bool anyOpened = false;
        for (const std::string& name : commandLine.Parameters()) {
            // Each file has its own guard, so one that throws leaves anyOpened as it was. The call
            // stands left of || because the other order would skip opening once a file had
            // succeeded: with three names of which the second fails, the first and third open and
            // the result is true.
            CommandErrorGuard([&] { anyOpened = OpenDocumentFile(name) || anyOpened; });
            // A command other than FileOpen takes the first name alone.
            if (commandLine.Command() != ui::CommandLineInfo::ShellCommand::FileOpen)
                break;
        }
        result = anyOpened;
    });
    // A failure reported by the outer guard doesn't end the start: with guarded false the function
    // returns true whatever result holds.
    return !guarded || result;
}

// Leaves without printing when no file is named, the file doesn't open or there is no main frame;
// RunShellCommand ends the start in these cases too.
void TranslatorAssistantApp::PrintShellFile(const ui::CommandLineInfo& commandLine)
{
    if (commandLine.Parameters().empty() || !OpenDocumentFile(commandLine.FileName()) || mainFrame_ == nullptr)
        return;
    // Filled for FilePrintTo alone, and declared out here so that it lives until the function
    // returns and is in place while the print command runs.
    std::optional<ShellPrintRequest> request;
    if (commandLine.Command() == ui::CommandLineInfo::ShellCommand::FilePrintTo) {
        request.emplace(ShellPrinter{QString::fromStdString(commandLine.PrinterName()),
                                     QString::fromStdString(commandLine.DriverName()),
                                     QString::fromStdString(commandLine.PortName())});
    }
    ui::RunCommand(mainFrame_->Route(), kPrintDirectCommand, ui::CommandSource::Posted);
    // The start ends after printing: the document and its windows go now, before the frame.
    GetDocManager()->CloseAllDocuments();
    // Delivers the pending deleteLater requests now; they would otherwise wait for an event loop
    // that this start doesn't reach.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TranslatorAssistantApp::ShowMainWindowAtStart()
{
    if (mainFrame_ != nullptr)
        mainFrame_->BringToForeground();
}

// Takes down the shared windows and the PDF importer, and marks PDF import as unavailable together
// with the importer's removal, the reverse of the pair set in StartApplication.
int TranslatorAssistantApp::ExitApplicationInstance()
{
    SentencePropertiesWindow::Destroy();
    AltWordDialog::DestroyInstance();
    DestroyWordPropertiesWindow();
    SetPDFImporter(nullptr);
    SetPdfImportAvailable(false);
    return 0;
}

// The base pass's own work inside the editor's guard in place of the base's, so that a
// reported failure ends the passes until the next event.
bool TranslatorAssistantApp::OnIdle(long count)
{
    bool wantsMore = false;
    // The idlers run when the base pass has no more work of its own; while it asks for another
    // pass, the || skips them.
    if (!CommandErrorGuard([&] { wantsMore = ui::Application::OnIdle(count) || RunIdlers(); }))
        return false;
    return wantsMore;
}

bool TranslatorAssistantApp::IsIdleMessage(const QEvent& event) const
{
    // Counting timer events would bring an idle pass with each tick of the wake-up timer, even
    // with the user away.
    if (event.type() == QEvent::Timer)
        return false;
    if (const ui::ProgramMessage* message = ui::AsProgramMessage(event); message != nullptr && message->id == kNonIdleMessage)
        return false;
    return AppBase::IsIdleMessage(event);
}

void TranslatorAssistantApp::ProcessWndProcException(std::exception_ptr error, const QEvent& event)
{
    // A paint failure is left to the base, so this function doesn't open a message box in the
    // middle of painting.
    if (event.type() == QEvent::Paint) {
        AppBase::ProcessWndProcException(std::move(error), event);
        return;
    }
    try {
        // Thrown again to sort it by type: a file error gets its own message, anything else the
        // general one.
        std::rethrow_exception(std::move(error));
    } catch (const ui::FileException& fileError) {
        ShowFileExceptionMessage(fileError);
    } catch (...) {
        ShowWarningMessage(EnglishInterface() ? u"An unspecified error occured."
                                              : u"例外が発生しコマンドが実行できませんでした。");
    }
}

// A document that is already open is brought forward and returned, not loaded twice. Paths are
// compared as text, exactly as written. The result is null when there is no document manager or
// when the manager gives no document.
ui::Document* TranslatorAssistantApp::OpenDocument(const std::filesystem::path& path)
{
    const std::u16string wanted = path.u16string();
    for (TranslatorAssistantDoc* document : TranslatorAssistantDoc::OpenDocuments()) {
        if (document->GetPathName().u16string() != wanted)
            continue;
        MainFrame* frame = GetMainFrame();
        if (ChildFrame* child = ChildFrameOf(*document); child != nullptr && frame != nullptr)
            frame->MDIActivate(*child);
        return document;
    }
    return GetDocManager() != nullptr ? GetDocManager()->OpenDocumentFile(path) : nullptr;
}

bool TranslatorAssistantApp::OpenDocumentFile(const std::filesystem::path& path)
{
    return OpenDocument(path) != nullptr;
}

// The box runs while the application's name is set to the product's display name. Without
// application info, or when it has no display name, the name stays as it is.
int TranslatorAssistantApp::DoMessageBox(const QString& text, unsigned type, unsigned helpId)
{
    const QString saved = AppName();
    client::ApplicationInfo* info = client::ApplicationInfo::Global();
    if (info != nullptr) {
        if (const std::optional<std::u16string> name = info->GetProductDisplayName())
            SetAppName(QString::fromStdU16String(*name));
    }
    // A destructor puts the old name back after the base has returned, and also when the box ends
    // in an exception.
    struct Restore {
        TranslatorAssistantApp& app;
        QString name;
        ~Restore() { app.SetAppName(name); }
    } restore{*this, saved};
    return AppBase::DoMessageBox(text, type, helpId);
}

// Makes sure the client has a document and the user can see it. An automation document from an
// earlier request is used again, so repeated calls don't pile up new ones.
void TranslatorAssistantApp::PrepareClientDocument()
{
    if (TranslatorAssistantDoc::AutomationDocument() == nullptr) {
        // The creatingForAutomation hook reports this flag while OnFileNew runs. Clear resets it
        // even if that throws; otherwise later documents of the user would be taken for the
        // client's.
        creatingClientDocument_ = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{creatingClientDocument_};
        OnFileNew();
    }
    SetUserControl(true);
    if (mainFrame_ == nullptr)
        return;
    mainFrame_->ShowWindow(mainFrame_->isMinimized() ? ui::SW_RESTORE : ui::SW_SHOW);
    // The cast has the call looked up in FrameWindow, whereas ShowMainWindowAtStart calls through
    // MainFrame.
    static_cast<ui::FrameWindow&>(*mainFrame_).BringToForeground();
    // Asked for again, since OnFileNew above may have just made the document.
    if (TranslatorAssistantDoc* document = TranslatorAssistantDoc::AutomationDocument()) {
        if (ChildFrame* child = ChildFrameOf(*document))
            mainFrame_->MDIActivate(*child);
    }
}

// Asks the frame to close; once it does, Qt deletes it and mainFrame_ becomes null.
void TranslatorAssistantApp::DestroyMainWindow()
{
    if (mainFrame_ != nullptr)
        mainFrame_->close();
}

// The text is dropped without an error if there is still no automation document after the
// preparation.
void TranslatorAssistantApp::TranslateTextForClient(std::u16string_view pair, std::u16string_view style,
                                                    std::u16string_view text)
{
    PrepareClientDocument();
    if (TranslatorAssistantDoc* document = TranslatorAssistantDoc::AutomationDocument())
        document->TranslateTextForClient(pair, style, text);
}

// Creates nothing: a client that asks before any translation gets an empty string and the editor
// stays as it is.
std::u16string TranslatorAssistantApp::GetTranslatedTextForClient() const
{
    const TranslatorAssistantDoc* document = TranslatorAssistantDoc::AutomationDocument();
    return document != nullptr ? document->GetAllTranslations() : std::u16string();
}

// Gives null when there is no main window or it is of another type, so callers must test the
// result.
MainFrame* TranslatorAssistantApp::GetMainFrame() const
{
    return dynamic_cast<MainFrame*>(MainWindow());
}

void TranslatorAssistantApp::FillDocumentHooks()
{
    DocumentHooks& hooks = GetDocumentHooks();
    hooks.creatingForAutomation = [this] { return creatingClientDocument_; };
    // Documents and background workers hold the program's application lock: an editor the
    // user works with stays open when the last of them goes.
    hooks.applicationLock = [this](bool take) {
        if (take)
            LockApp();
        else
            ReleaseAppLock();
    };
    // The stated return type is needed, as it turns this object into a pointer to its reader base.
    hooks.officeReader = [this]() -> CReadOfficeDocHelper* { return this; };
    hooks.openWindowWithLayout = [](TranslatorAssistantDoc& document, const std::string& layout) {
        OpenWindowWithLayout(document, layout);
    };
    hooks.attachStatusBarToActiveDocument = [this] {
        if (MainFrame* frame = GetMainFrame())
            frame->AttachStatusBarToActiveDocument();
    };
    hooks.detachStatusBarFromDocument = [this](TranslatorAssistantDoc&) {
        if (MainFrame* frame = GetMainFrame())
            frame->DetachStatusBarFromDocument();
    };
    // No value means there is no main frame to ask, which differs from 0, a frame without
    // dictionary modules.
    hooks.lookUpCommandCount = [this]() -> std::optional<std::uint32_t> {
        const MainFrame* frame = GetMainFrame();
        if (frame == nullptr)
            return std::nullopt;
        return static_cast<std::uint32_t>(frame->LookupDictionaryModules().size());
    };
    hooks.postSaveAs = [this] {
        if (GetMainFrame() != nullptr)
            PostCommand(ui::ID_FILE_SAVE_AS);
    };
    // The document's views are refreshed in each case, the status bar only when this document is
    // the active one, so a refresh in the background doesn't take the bar over.
    hooks.refreshAllViews = [this](TranslatorAssistantDoc& document) {
        document.RefreshOwnViews();
        MainFrame* frame = GetMainFrame();
        if (frame != nullptr && GetActiveTranslatorAssistantDoc() == &document)
            frame->AttachStatusBarToActiveDocument();
    };
    hooks.closePrintPreview = ClosePrintPreviewOf;
}

void TranslatorAssistantApp::AddCommands()
{
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_APP_OPTIONS, [this] {
        // The list is passed as a function, so the open documents are looked up when the options
        // ask for them, not when the command is registered.
        RunApplicationOptions(mainFrame_, [] { return TranslatorAssistantDoc::OpenDocuments(); });
    });
    OnCommand(ID_LOAD_STYLE_MANAGER, [this] { OnLoadStyleManager(); });
    OnCommand(ID_APP_OPTIONS_SHARED, [] { client::OpenSharedSettingsEditor(); });
    RegisterSideWindowCommands(*this);
}

void TranslatorAssistantApp::OnAppAbout()
{
    // Comes before the dialog is made, because the dialog finds its template by number in the
    // resources in use.
    UseFrameResources();
    client::CAboutDlg about(kAboutTemplate, mainFrame_);
    about.DoModal();
}

// The style manager comes forward when it gives its window; any failure is silent.
void TranslatorAssistantApp::OnLoadStyleManager()
{
    // Works in stages, each of which returns quietly on failure: find the class by its name, start
    // or reach its local server, send the command, then ask for the window.
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(u"StyleProfileManager.Application", &clsid)))
        return;
    com::ComPtr<INemboAppletInterface> applet;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_INemboAppletInterface,
                                applet.ReleaseAndGetVoidAddress())) ||
        !applet)
        return;
    const com::Bstr empty(u"");
    if (FAILED(applet->Command(0, empty.Get(), empty.Get())))
        return;
    LONG window = 0;
    // A window of 0 means the server gave none, and nothing is activated.
    if (SUCCEEDED(applet->GetHwnd(&window)) && window != 0)
        desktop::RestoreAndActivateWindow(static_cast<std::uint32_t>(window));
}

} // namespace editor
