// The application object of a window program: its start and end hooks, the run loop with
// idle passes once the GUI thread's events are done, and the program messages addressed
// to the program as a whole, and the commands posted to it. Made on the GUI thread after the QApplication; one at a time.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/IdleRounds.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/Profile.h"
#include "platform/ui/RecentFileList.h"

#include <QObject>
#include <QString>

#include <exception>
#include <filesystem>
#include <memory>
#include <functional>
#include <vector>

class QEventLoop;

namespace ui {

class DocManager;
class DocTemplate;
class FrameWindow;

class Application : public QObject, public CommandTarget {
    Q_OBJECT

public:
    Application();
    ~Application() override;

    // The program's application object, or null.
    static Application* Instance();

    // InitInstance, then Run when it succeeded; the program's exit code.
    int Execute();
    virtual bool InitInstance() { return true; }
    // Saves the standard profile settings; the exit code.
    virtual int ExitInstance();

    // Runs the event loop, with idle passes, until Quit; returns ExitInstance().
    virtual int Run();
    // Ends Run with the exit code once the current handler returns.
    void Quit(int exitCode = 0);

    // One idle pass. At count 0 the main window updates its bars' command states; then the
    // idlers run in order, each inside the guard; true when one asks for another pass.
    virtual bool OnIdle(long count);
    // Whether an event arms a new round of idle passes: input, timers, queued slot calls and
    // program messages (the idle kick among them). A program may narrow it.
    virtual bool IsIdleMessage(const QEvent& event) const;

    // An exception from a window's own handler of `event` (see RunWindowHandler). The
    // default hands it to the guard.
    virtual void ProcessWndProcException(std::exception_ptr error, const QEvent& event);

    // The program's name, the title of its message boxes; the application's display name
    // until one is set.
    QString AppName() const;
    void SetAppName(const QString& name) { appName_ = name; }
    // Every message box of the program that goes through the layer: the default shows it
    // with the program's name as its caption, owned by the active window.
    virtual int DoMessageBox(const QString& text, unsigned type, unsigned helpId);

    // The program's profile in the registry (the registry key under Software, and the
    // profile name, the application's name until one is set).
    Profile& GetProfile() { return profile_; }
    void SetRegistryKey(const QString& key);
    // Reads the recent-file list of `recentFiles` entries from the profile and takes the
    // commands of its entries; saved again when the program ends.
    void LoadStdProfileSettings(int recentFiles = 4);
    void SaveStdProfileSettings();
    // The recent-file list, or null before LoadStdProfileSettings.
    RecentFileList* GetRecentFileList() { return recentFiles_.get(); }
    void AddToRecentFileList(const std::filesystem::path& path);
    // Opens a document by its path for the shell and the recent-file list; false when it
    // could not be opened (and was reported). The default asks the document manager.
    virtual bool OpenDocumentFile(const std::filesystem::path& path);

    // The document manager, made with the first template; the new-file and open-file
    // commands go to it from then on. A program may put its own in place first.
    DocManager* GetDocManager() const { return docManager_.get(); }
    void SetDocManager(std::unique_ptr<DocManager> manager);
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    virtual void OnFileNew();
    virtual void OnFileOpen();

    // Whether the session may end: the main window's answer. When it says no, the layer
    // asks the session manager to cancel the end where the manager lets a program.
    bool QueryEndSession();

    // The application lock that objects served to other programs hold while they live, and
    // whether the user has control of the program (started it, rather than a client).
    // UnlockApp answers whether no lock remains; ReleaseAppLock gives a lock back and ends
    // the program with its last lock when the user never took control of it.
    void LockApp() { ++appLocks_; }
    bool UnlockApp();
    void ReleaseAppLock();
    int AppLockCount() const { return appLocks_; }
    void SetUserControl(bool on) { userControl_ = on; }
    bool UserControl() const { return userControl_; }

    // An idler gets the pass's count and answers whether it wants another pass.
    using Idler = std::function<bool(long count)>;
    void AddIdler(Idler idler);

    // Queues a program message for OnProgramMessage; safe from any thread.
    void PostMessage(const ProgramMessage& message);
    // Asks for an idle pass; safe from any thread.
    void KickIdle();
    // Queues a command, which then runs along CommandRoute(); safe from any thread.
    void PostCommand(unsigned id);

    // The route of the program's commands: the main window's when there is one (which
    // ends with the application's handlers), else the application itself.
    virtual CommandTarget& CommandRoute();

    // The program's main window, or null; it leaves when destroyed.
    FrameWindow* MainWindow() const { return mainWindow_; }
    void SetMainWindow(FrameWindow* frame) { mainWindow_ = frame; }

protected:
    // A program message for the program as a whole; its answer.
    virtual std::intptr_t OnProgramMessage(const ProgramMessage& message);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAboutToBlock();
    void RunIdlePass();

    IdleRounds rounds_;
    bool passQueued_ = false;
    std::vector<Idler> idlers_;
    QEventLoop* loop_ = nullptr;
    bool quitting_ = false;
    int exitCode_ = 0;
    QString appName_;
    Profile profile_;
    FrameWindow* mainWindow_ = nullptr;
    std::unique_ptr<DocManager> docManager_;
    int appLocks_ = 0;
    bool userControl_ = true;
    std::unique_ptr<RecentFileList> recentFiles_;
};

} // namespace ui
