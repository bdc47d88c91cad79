// The application base of every window program of the suite. Its start-up takes over from a
// running instance or becomes the first, chooses the interface language, initialises the
// object layer with the GUI thread's wait hook, keeps the class library's settings under the
// suite's key, runs the program's own start-up hook, reads the recent files and leaves the
// system folder; its
// guard turns every escaped exception into an alert; its idle passes run the program's
// idlers; a wake-up timer starts an idle pass every period even without input. It also
// gives the help command, the program's folder and the registration of a document type.
#pragma once

#include "client/framework/IdleOwner.h"

#include "platform/ui/Application.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/SingleInstance.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QUrl;

namespace ui {
class CommandLineInfo;
}

namespace client {

class ComModule;
class AppTemplateCommandLine;

// The running instance of a program: this program's own main window, or another process of
// the same program found by its main-window tag.
struct RunningInstance {
    QWidget* window = nullptr; // this process's main window
    std::string tag;           // another instance's main-window tag
};

class AppBase : public ui::Application, public IdleOwner, private ui::ActivationTarget {
public:
    AppBase();
    ~AppBase() override;

    // The program's application object, or null.
    static AppBase* Instance();

    // The program's own start-up; false ends the program.
    virtual bool StartApplication() = 0;
    // The program's own clean-up at exit; its exit code.
    virtual int ExitApplicationInstance() { return 0; }
    // The folder of the program file.
    virtual std::filesystem::path GetProgramFolder();
    // The help file's path without extension in `folder`: the internal name with "_E", "_J"
    // or "_S" for the interface language.
    virtual std::filesystem::path GetHelpFilePath(const std::filesystem::path& folder);
    // Object-layer start-up and command line, as CheckComVersion on the arguments that
    // `commandLine` parsed: registers or unregisters and answers false (the program ends), or
    // registers the class objects and answers true.
    virtual bool ProcessCommandLine(ComModule& module, AppTemplateCommandLine& commandLine);
    // The object layer's start for a program that registers its class objects itself: parses
    // the arguments (the program's own, unless given) into `commandLine`, each one after the
    // program name, a flag when it starts with '-' or '/'; warns with alert 303 when the
    // object layer lacks its free-threaded start-up; records the main thread and initialises
    // the object layer and `module`. With "UnregServer" or "RegServer" it unregisters or
    // registers the registration script, every class and the type library, uninitialises
    // the object layer and answers false (the program ends); otherwise it answers true.
    bool CheckComVersion(ComModule& module, ui::CommandLineInfo& commandLine);
    bool CheckComVersion(ComModule& module, ui::CommandLineInfo& commandLine,
                         const std::vector<std::string>& arguments);
    // The warning of alert 303 in the interface language.
    static std::u16string OldObjectLayerWarning();
    // The running instance of this program, or nothing (the base allows several instances).
    virtual std::optional<RunningInstance> FindRunningInstanceWindow();
    // The tag of this program's main window: HashString of the internal name.
    virtual std::int32_t GetMainWindowTag();
    // Restores and raises the running instance's window; false: this new instance ends.
    virtual bool ActivateRunningInstance(const RunningInstance& instance);
    // Makes the GUI thread's wait hook a MyOleMessageFilter, in place of the one before.
    virtual void InstallMessageFilter();

    // The program's wait hook for outgoing calls: while one waits, the GUI thread repaints
    // and serves its apartment's calls, and the not-responding notice may show once input has
    // been held for a minute, then at most once a minute. (The object layer never rejects a
    // call as busy, so there is no retry delay to set.)
    class MyOleMessageFilter : public ui::GuiApartment {
    public:
        static constexpr DWORD kNotRespondingDelayMs = 60000;
        MyOleMessageFilter();
    };

    // Both the UI layer's idle functions and the program's idle objects.
    using ui::Application::AddIdler;
    using IdleOwner::AddIdler;

    bool InitInstance() override;
    int ExitInstance() override;
    bool OnIdle(long count) override;

    // Starts (with its period) or stops the wake-up timer; nothing when it is already so.
    void EnableWakeUpTimer(bool on, int periodMs);
    bool WakeUpTimerEnabled() const { return wakeUpTimer_.isActive(); }

    // The main window, which start-up tags and a later instance raises: the one set here, or
    // else the UI layer's main frame (the one a document template made). A frame set here is
    // the UI layer's main frame too, so commands and idle updates reach it.
    QWidget* MainWindow() const;
    void SetMainWindow(QWidget* window);

    // Sum of each byte (as signed) shifted left by its position modulo 32, wrapping at 32
    // bits, then its signed remainder by the divisor (the sum itself for a divisor of 0).
    static std::int32_t HashString(std::string_view text, std::int32_t divisor);

    // Shows the program's help (ShowHtmlHelp of its help file path in its folder).
    void WinHelp();
    // How help and other local pages open (ShowHtmlHelp too); tests install a fake.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void SetUrlOpener(UrlOpener opener);

    // Modes of RegisterShellFileType.
    enum ShellTypeMode { eAlwaysTakeExtension = 0, eTakeFreeExtension = 1, eAskForExtension = 2, eModeFromCommandLine = 3 };
    // Registers a document type under the classes root: the ProgID with its description,
    // icon and open command, and the extension (with its dot) when the mode lets it have it.
    void RegisterShellFileType(const std::string& progId, const std::u16string& description,
                               const std::string& extension, int iconId, int mode);

protected:
    // Whether the object layer has its free-threaded start-up (CoInitializeEx), which the
    // system's object layer once lacked; this platform's always has it.
    virtual bool ObjectLayerHasFreeThreadedStart() const { return true; }

    // For programs that allow one instance: their main window once they have one, else the
    // instance that already holds the main-window tag (this process takes the tag when none
    // does).
    std::optional<RunningInstance> FindTaggedInstance();

private:
    // Warns of an old object layer, then InitComServer; a failed registration makes the
    // program end with status 1 and a line on the standard error.
    bool StartObjectLayer(ComModule& module, const AppTemplateCommandLine& commandLine);
    ui::WindowState State() override;
    void Activate(ui::ActivationRequest request) override;
    std::string InstanceTag();
    void UseSuiteProfile();

    QTimer wakeUpTimer_;
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<ui::SingleInstance> singleInstance_;
    std::unique_ptr<MyOleMessageFilter> messageFilter_;
    bool firstInstance_ = false;
};

// Shows the help at `path`: there is no compiled-help viewer, so "index.htm" in the folder
// of that name opens in the desktop's browser; nothing is reported when it is missing.
void ShowHtmlHelp(const std::filesystem::path& path);

} // namespace client
