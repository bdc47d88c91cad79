/*
 * Runs the program from start-up to exit: it owns the event loop, sends commands to the main
 * window or to itself, and keeps the document manager and the recent file list. Idle work is built
 * on Qt's events: the event filter restarts the idle rounds when something happens, a dispatcher
 * about to wait queues one low-priority pass, and that pass calls OnIdle(). The Qt application
 * object must exist before this one is constructed.
 */
#include "platform/ui/Application.h"

#include "platform/ui/DocManager.h"
#include "platform/ui/Document.h"
#include "platform/ui/EventKinds.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>

#include <stdexcept>

namespace ui {

namespace {

// Not owned; set by the constructor and cleared by the destructor.
Application* theApplication = nullptr;

} // namespace

Application::Application()
{
    if (theApplication != nullptr) {
        throw std::logic_error("ui::Application: a program has one application object");
    }
    theApplication = this;
    // A filter on the Qt application object sees the events of the other objects in its thread
    // too, which is how input to any window restarts the idle rounds.
    QCoreApplication::instance()->installEventFilter(this);
    // A program without a GUI has no session signal to connect to.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            if (!QueryEndSession() && manager.allowsInteraction()) {
                manager.cancel();
            }
        });
    }
}

Application::~Application()
{
    theApplication = nullptr;
}

Application* Application::Instance()
{
    return theApplication;
}

int Application::Execute()
{
    if (!InitInstance()) {
        // A failed start skips the loop but still saves the settings on the way out.
        return ExitInstance();
    }
    return Run();
}

int Application::Run()
{
    // Quit() may already have been called during InitInstance(), when there was no loop to stop;
    // the flag keeps this one from starting and exitCode_ stays as Quit() set it.
    if (!quitting_) {
        QEventLoop loop;
        loop_ = &loop;
        const auto watch = connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
                                   this, &Application::OnAboutToBlock);
        exitCode_ = loop.exec();
        disconnect(watch);
        // The loop lives on the stack, so the pointer must not outlast it; Quit() uses it whenever
        // it is not null.
        loop_ = nullptr;
    }
    quitting_ = false;
    return ExitInstance();
}

void Application::Quit(int exitCode)
{
    quitting_ = true;
    exitCode_ = exitCode;
    if (loop_ != nullptr) {
        loop_->exit(exitCode);
    }
}

CommandTarget& Application::CommandRoute()
{
    return mainWindow_ != nullptr ? static_cast<CommandTarget&>(*mainWindow_) : *this;
}

int Application::ExitInstance()
{
    SaveStdProfileSettings();
    return exitCode_;
}

void Application::SetRegistryKey(const QString& key)
{
    profile_.SetRegistryKey(key);
    // A profile name that was set earlier is kept.
    if (profile_.ProfileName().isEmpty()) {
        profile_.SetProfileName(AppName());
    }
}

// Gives each place in the list its own command number, counted up from kIdFileMruFirst. The
// handlers hold the index, not the path, so they follow the list as it changes.
void Application::LoadStdProfileSettings(int recentFiles)
{
    recentFiles_ = std::make_unique<RecentFileList>(recentFiles);
    recentFiles_->ReadList(profile_);
    for (int index = 0; index < recentFiles_->Size(); ++index) {
        const unsigned id = kIdFileMruFirst + static_cast<unsigned>(index);
        OnCommand(id, [this, index] {
            // The list may be shorter than its capacity, so an index past the end does nothing. A
            // file that fails to open is taken off the list.
            if (index < static_cast<int>(recentFiles_->Entries().size()) &&
                !OpenDocumentFile(recentFiles_->Entries()[static_cast<std::size_t>(index)])) {
                recentFiles_->Remove(index);
            }
        });
        OnUpdateCommand(id, [this, index](CmdUI& item) {
            item.Enable(index < static_cast<int>(recentFiles_->Entries().size()));
        });
    }
}

void Application::SaveStdProfileSettings()
{
    if (recentFiles_) {
        recentFiles_->WriteList(profile_);
    }
}

void Application::AddToRecentFileList(const std::filesystem::path& path)
{
    if (recentFiles_) {
        recentFiles_->Add(path);
    }
}

bool Application::QueryEndSession()
{
    bool agreed = true;
    // With no main window there is nobody to object, and the answer stays true.
    if (mainWindow_ != nullptr) {
        RunGuarded([&] { agreed = mainWindow_->OnQueryEndSession(); });
    }
    return agreed;
}

bool Application::UnlockApp()
{
    // The count stops at 0, so an extra unlock does no harm to later locks; the answer is then
    // true as well.
    if (appLocks_ > 0) {
        --appLocks_;
    }
    return appLocks_ == 0;
}

void Application::ReleaseAppLock()
{
    // Ends the program when the last lock goes, unless the user has control of it.
    if (UnlockApp() && !userControl_)
        Quit(0);
}

bool Application::OpenDocumentFile(const std::filesystem::path& path)
{
    return docManager_ != nullptr && docManager_->OpenDocumentFile(path) != nullptr;
}

void Application::SetDocManager(std::unique_ptr<DocManager> manager)
{
    docManager_ = std::move(manager);
}

void Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    // Creates a manager for the first template if SetDocManager() has not supplied one.
    if (docManager_ == nullptr) {
        docManager_ = std::make_unique<DocManager>();
    }
    docManager_->AddDocTemplate(std::move(docTemplate));
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
}

void Application::OnFileNew()
{
    if (docManager_ != nullptr) {
        docManager_->OnFileNew();
    }
}

void Application::OnFileOpen()
{
    if (docManager_ != nullptr) {
        docManager_->OnFileOpen();
    }
}

bool Application::OnIdle(long count)
{
    // Command states are refreshed on the first pass of a round only; later passes are left to the
    // idlers.
    if (count == 0 && mainWindow_ != nullptr) {
        RunGuarded([this] { mainWindow_->OnIdleUpdateCmdUI(); });
    }
    bool wantsMore = false;
    for (const Idler& idler : idlers_) {
        // The idler stands left of the || so that it runs even when an earlier one has already
        // asked for more.
        RunGuarded([&] { wantsMore = idler(count) || wantsMore; });
    }
    return wantsMore;
}

// Names the events after which idle work starts over. MetaCall covers queued slot calls. The idle
// pass's own event is not listed, so a pass does not restart the round it belongs to.
bool Application::IsIdleMessage(const QEvent& event) const
{
    return IsInputEvent(event.type()) || event.type() == QEvent::Timer || event.type() == QEvent::MetaCall ||
           event.type() == ProgramMessageEvent::Kind();
}

void Application::ProcessWndProcException(std::exception_ptr error, const QEvent&)
{
    std::rethrow_exception(error);
}

QString Application::AppName() const
{
    return appName_.isEmpty() ? QGuiApplication::applicationDisplayName() : appName_;
}

int Application::DoMessageBox(const QString& text, unsigned type, unsigned helpId)
{
    return ShowMessageBox({text, AppName(), type, helpId});
}

void Application::AddIdler(Idler idler)
{
    idlers_.push_back(std::move(idler));
}

void Application::PostMessage(const ProgramMessage& message)
{
    PostProgramMessage(this, message);
}

void Application::KickIdle()
{
    // The message carries no data; its arrival is enough, as the event filter counts it as
    // activity and restarts the rounds.
    PostMessage({kKickIdle, 0, 0});
}

void Application::PostCommand(unsigned id)
{
    // The number travels in wParam, where event() reads it back.
    PostMessage({kCommand, id, 0});
}

std::intptr_t Application::OnProgramMessage(const ProgramMessage&)
{
    return 0;
}

bool Application::event(QEvent* event)
{
    if (event->type() == IdlePassKind()) {
        RunIdlePass();
        return true;
    }
    if (event->type() == ProgramMessageEvent::Kind()) {
        auto* carried = static_cast<ProgramMessageEvent*>(event);
        const ProgramMessage& message = carried->Message();
        if (message.id == kCommand) {
            // The route is looked up on delivery, so a main window set after posting still gets
            // the command.
            carried->SetResult(RunCommand(CommandRoute(), static_cast<unsigned>(message.wParam), CommandSource::Posted));
        } else {
            RunGuarded([&] { carried->SetResult(OnProgramMessage(message)); });
        }
        return true;
    }
    return QObject::event(event);
}

bool Application::eventFilter(QObject*, QEvent* event)
{
    if (IsIdleMessage(*event)) {
        rounds_.Restart();
    }
    // False passes the event on; the filter only watches.
    return false;
}

// The dispatcher is about to wait: the events that were waiting are done, so the next
// pass is queued behind anything posted meanwhile.
void Application::OnAboutToBlock()
{
    // The dispatcher can report waiting many times, and passQueued_ keeps a second pass out of the
    // queue until the first has run.
    if (rounds_.Armed() && !passQueued_) {
        passQueued_ = true;
        QCoreApplication::postEvent(this, new QEvent(IdlePassKind()), Qt::LowEventPriority);
    }
}

void Application::RunIdlePass()
{
    // Cleared before the work, so an event loop run inside OnIdle() can queue a pass of its own.
    passQueued_ = false;
    if (rounds_.Armed()) {
        const long count = rounds_.Count();
        bool wantsMore = false;
        RunGuarded([&] { wantsMore = OnIdle(count); });
        // Hands the answer to rounds_, whose Armed() then decides whether the next wait queues
        // another pass.
        rounds_.PassDone(wantsMore);
    }
}

} // namespace ui
