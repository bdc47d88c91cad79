/*
 * Carries out what automation clients ask of the translator's window. The window, the server
 * module and the idle chain are shared by the whole process, so SetServer has to run before the
 * first object is made. Property calls go through OnWindow, which needs an existing window and
 * turns exceptions into an HRESULT with an error text; CommandEx instead makes a missing window
 * and frame and answers S_OK even on failure. Object lifetime drives the rest: showing the window
 * adds a reference to its owner, hiding it gives that back, and destroying an object returns its
 * locks and may delete the window.
 */
#include "quick/GlanceApplication.h"
#include "quick/WindowDeletion.h"

#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/ProgramClassFactory.h"
#include "client/framework/RunAtStartup.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <exception>

namespace quick {
namespace {

// Borrowed and possibly null. The constructor locks and the destructor unlocks through this
// pointer, so it must not change while an object lives, or the lock counts no longer match.
client::ComModule* serverModule = nullptr;
client::IdleOwner* idleOwner = nullptr;
// Can be empty while objects exist: clients' objects do not make a window by themselves, and
// deletion empties it before a waiting window is really gone.
std::unique_ptr<MainWindow> mainWindow;
// An uncounted pointer to the object that the window's visibility handler calls; that object's
// destructor clears it.
GlanceApplication* windowOwner = nullptr;

// The start-at-login entry's argument text: its blank makes two before the switch.
constexpr std::string_view kResidentArguments = " /Startup";

// How often a window whose deletion waits for a nested loop to end looks again.

void SetThreadErrorText(std::u16string_view text)
{
    // The text becomes the calling thread's COM error object, which a client reads after it sees a
    // failing HRESULT. A failure in here is dropped, because the HRESULT already tells the client
    // that the call failed and only the description is lost.
    com::ComPtr<ICreateErrorInfo> created;
    if (FAILED(CreateErrorInfo(created.ReleaseAndGetAddressOf())))
        return;
    com::Bstr description(text);
    created->SetDescription(description.Get());
    com::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(created.As(&info)))
        SetErrorInfo(0, info.Get());
}

// A null BSTR is a valid empty string in COM, so it gives empty text. The length comes from
// SysStringLen, not from a terminator, so text with embedded null characters stays whole.
std::u16string Text(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

HRESULT CopyText(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    return com::Bstr(text).CopyTo(out);
}

// Native window ids are shared only on X11; elsewhere there is none to give.
LONG NativeId(QWidget& frame)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    // Asking Qt for winId makes the native window if the widget has none yet, so this call can
    // have an effect on the frame.
    return static_cast<LONG>(frame.winId());
}

} // namespace

// SetResident uses this one name both to look up and to write the entry; the fixed fallback keeps
// the two in step when no application information is set.
std::string RunEntryName()
{
    client::ApplicationInfo* info = client::ApplicationInfo::Global();
    return info != nullptr && info->GetInternalName() != nullptr ? info->GetInternalName() : "Glance";
}

GlanceApplication::GlanceApplication(bool createWindow, bool forClient)
    : createWindow_(createWindow), forClient_(forClient)
{
    // The window comes before the locks: if making it throws, the destructor does not run, and no
    // lock has been taken that would stay behind.
    if (createWindow_)
        MakeWindow();
    // An object of the program's own takes one server lock and a client's object takes two. The
    // destructor repeats the same tests, so forClient_ must keep its value for the object's life.
    if (serverModule != nullptr) {
        serverModule->Lock();
        if (forClient_)
            serverModule->Lock();
    }
    if (ui::Application* application = ui::Application::Instance())
        application->LockApp();
}

GlanceApplication::~GlanceApplication()
{
    // The handler captures this object, and the window can outlive it when other objects still
    // hold the application. Without the reset, the next show or hide would call into a destroyed
    // object.
    if (windowOwner == this) {
        windowOwner = nullptr;
        if (mainWindow)
            mainWindow->onVisibilityChanged = nullptr;
    }
    ui::Application* application = ui::Application::Instance();
    // The window goes when UnlockApp answers true, or at once when there is no application object
    // left to count locks.
    if (application == nullptr || application->UnlockApp())
        DeleteWindowWhenCallsReturn();
    // Given back last, so that the window has been deleted or handed over before the server's
    // count can fall to zero.
    if (serverModule != nullptr) {
        if (forClient_)
            serverModule->Unlock();
        serverModule->Unlock();
    }
}

// The idle chain is read only when a window is made; a window that already exists keeps the one it
// was given.
void GlanceApplication::SetServer(client::ComModule* module, client::IdleOwner* idle)
{
    serverModule = module;
    idleOwner = idle;
}

// The last release can arrive while the GUI thread waits in an outgoing call that the window
// itself made (its idle step stopping a translation or asking the engine whether it still
// translates), which serves incoming calls meanwhile. The window then goes at a later turn
// of the program's own loop, never under the call or the step that made it.
void GlanceApplication::DeleteWindowWhenCallsReturn()
{
    // At level 0 no event loop is running on this thread that could delete the window later, so it
    // is deleted now. QThread allows loopLevel to be asked only from within the thread itself.
    if (!mainWindow || QThread::currentThread()->loopLevel() == 0) {
        DeleteWindow();
        return;
    }
    // Moving the pointer out empties mainWindow at once. From here Window() gives null and
    // OnWindow fails, even while the old window still waits, and MakeWindow would make a new one.
    DeleteWindowAtTopLevel(std::shared_ptr<MainWindow>(std::move(mainWindow)));
}

// The pointer is borrowed and dangles once the window is deleted, so callers should fetch it anew
// instead of keeping it.
MainWindow* GlanceApplication::Window()
{
    return mainWindow.get();
}

// Deletes without looking at running loops, unlike DeleteWindowWhenCallsReturn. windowOwner stays
// set if its object still lives, which is why the destructor tests mainWindow separately.
void GlanceApplication::DeleteWindow()
{
    mainWindow.reset();
}

LONG GlanceApplication::WindowHandle()
{
    return mainWindow && mainWindow->Frame() != nullptr ? NativeId(*mainWindow->Frame()) : 0;
}

// The calling object becomes the window's owner even when the window was there before. CommandEx
// comes here only while there is no window or no frame.
MainWindow& GlanceApplication::MakeWindow()
{
    if (!mainWindow)
        mainWindow = std::make_unique<MainWindow>(true, idleOwner);
    WatchVisibility(*mainWindow);
    return *mainWindow;
}

// Keeps one reference on the owner per showing. With one starting reference and ReleaseOnFirstShow
// set, the first show raises the count to 2, the queued release brings it back to 1, and hiding
// brings it to 0. The count holds only if reports of shown and hidden alternate.
void GlanceApplication::WatchVisibility(MainWindow& window)
{
    windowOwner = this;
    window.onVisibilityChanged = [this](bool shown) {
        if (shown) {
            // Added before the start's reference is given back, so the count cannot touch zero
            // between the two. The exchange clears the flag, so later shows do not release again.
            // The release is queued because a last one runs the destructor, which resets the very
            // handler that is executing here.
            AddRef();
            if (std::exchange(releaseOnFirstShow_, false))
                QTimer::singleShot(0, [this] { Release(); });
        } else {
            // Given back once the hiding has been handled: the last reference deletes the window.
            QTimer::singleShot(0, [this] { Release(); });
        }
    };
}

GlanceApplication* GlanceApplication::WindowOwner()
{
    return windowOwner;
}

// Switching off can drop the last reference and destroy the object, so the caller needs a
// reference of its own if it goes on using it.
void GlanceApplication::SetResident(bool resident, bool onlyIfChanged, bool updateRunEntry)
{
    const std::string entry = RunEntryName();
    if (onlyIfChanged && client::IsRunAtStartup(entry) == resident)
        return;
    // Written before the test below, so the entry is brought up to date even when the reference
    // already matches the mode.
    if (updateRunEntry)
        client::SetRunAtStartup(entry, kResidentArguments, resident);
    // The reference is held once, however often resident mode is asked for.
    if (resident == resident_)
        return;
    // Stored before Release, after which the members may no longer exist.
    resident_ = resident;
    if (resident)
        AddRef();
    else
        Release();
}

// Runs a step on the existing window and keeps exceptions from crossing the COM boundary. It does
// not make a window, so a client that calls before there is one gets E_FAIL with a text.
template <class Step>
HRESULT GlanceApplication::OnWindow(Step step)
{
    if (!mainWindow) {
        SetThreadErrorText(u"The InstantTranslator window does not exist yet.");
        return E_FAIL;
    }
    try {
        step(*mainWindow);
        return S_OK;
    } catch (HRESULT hr) {
        SetThreadErrorText(u"The InstantTranslator window could not do what was asked.");
        // A thrown success code such as S_FALSE would tell the client that the call worked, so it
        // is replaced by E_FAIL.
        return FAILED(hr) ? hr : E_FAIL;
    } catch (const std::exception& failure) {
        SetThreadErrorText(client::NarrowToWideString(failure.what()));
        return E_FAIL;
    } catch (...) {
        SetThreadErrorText(u"The InstantTranslator window could not do what was asked.");
        return E_FAIL;
    }
}

HRESULT GlanceApplication::GetEngineEtc(IDispatch** engine, IDispatch** preferences, IDispatch** specification)
{
    if (engine == nullptr || preferences == nullptr || specification == nullptr)
        return E_POINTER;
    *engine = *preferences = *specification = nullptr;
    return OnWindow([&](MainWindow& window) {
        // All three objects are fetched and held before any is handed out. If one of the fetches
        // throws, the outputs are still null and the client has nothing to release.
        const com::ComPtr<IDispatch> held = window.GetEngineChecked();
        const com::ComPtr<IDispatch> settings = window.GetPreferences();
        const com::ComPtr<IDispatch> description(window.GetEngineSpecification().Dispatch());
        held.CopyTo(engine);
        settings.CopyTo(preferences);
        description.CopyTo(specification);
    });
}

HRESULT GlanceApplication::SetEngineEtc(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    // Null arguments are passed on to the window as they are.
    return OnWindow([&](MainWindow& window) { window.UseEngineObjects(engine, preferences, specification); });
}

HRESULT GlanceApplication::Select()
{
    return OnWindow([](MainWindow& window) {
        // Without a frame nothing is shown and the call still succeeds.
        if (ui::FrameWindow* frame = window.Frame()) {
            frame->ShowWindow(ui::SW_RESTORE);
            frame->BringToForeground();
        }
    });
}

HRESULT GlanceApplication::get_WindowVisible(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    // A window object without a frame counts as hidden and gives 0 with S_OK; only a missing
    // window object is an error.
    return OnWindow([&](MainWindow& window) { *value = window.Frame() != nullptr && window.Frame()->isVisible() ? 1 : 0; });
}

HRESULT GlanceApplication::put_WindowVisible(LONG value)
{
    // Hiding may give up the last reference on the owner, but that release is queued for a later
    // loop turn, so the client's call is not cut off.
    return OnWindow([&](MainWindow& window) {
        if (ui::FrameWindow* frame = window.Frame())
            frame->ShowWindow(value != 0 ? ui::SW_SHOW : ui::SW_HIDE);
    });
}

HRESULT GlanceApplication::get_WindowTitle(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    // A failed copy is thrown so that it leaves through OnWindow with an error text, like a
    // failure of the window itself.
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetWindowTitle(), value)); });
}

HRESULT GlanceApplication::put_WindowTitle(BSTR value)
{
    return OnWindow([&](MainWindow& window) { window.SetWindowTitle(Text(value)); });
}

HRESULT GlanceApplication::get_SourceText(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetSourceText(), value)); });
}

HRESULT GlanceApplication::put_SourceText(BSTR value)
{
    return OnWindow([&](MainWindow& window) { window.SetSourceText(Text(value)); });
}

HRESULT GlanceApplication::get_TranslatedText(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetTranslatedText(), value)); });
}

// A flag property: its getter reads the window's value, its setter sets it and, when
// `reapply`, makes the window apply its settings again.
#define GLANCE_FLAG_PROPERTY(Name, Read, Write, reapply)                                                           \
    HRESULT GlanceApplication::get_##Name(LONG* value)                                                             \
    {                                                                                                              \
        if (value == nullptr)                                                                                      \
            return E_POINTER;                                                                                      \
        *value = 0;                                                                                                \
        return OnWindow([&](MainWindow& window) { *value = (Read) ? 1 : 0; });                                    \
    }                                                                                                              \
    HRESULT GlanceApplication::put_##Name(LONG value)                                                              \
    {                                                                                                              \
        return OnWindow([&](MainWindow& window) {                                                                  \
            const bool on = value != 0;                                                                            \
            Write;                                                                                                 \
            if (reapply)                                                                                           \
                window.LoadPreferences();                                                                          \
        });                                                                                                        \
    }

// The Read and Write arguments are pasted into the lambdas and rely on the names window and on
// there. For example, put_StatusBarShown(5) makes on true, sets the flag and calls
// LoadPreferences, and the getter gives 1, not 5. The rows with false skip LoadPreferences.
GLANCE_FLAG_PROPERTY(ClipboardObserverMode, window.GetSrcFromClipboard(), window.SetSrcFromClipboard(on), false)
GLANCE_FLAG_PROPERTY(StatusBarShown, window.GetShowStatusBar(), window.SetShowStatusBar(on), true)
GLANCE_FLAG_PROPERTY(ShowTranslationPaneOnly, window.GetTranslationPaneOnly(), window.SetTranslationPaneOnly(on), true)
GLANCE_FLAG_PROPERTY(AllowUserSrcInput, window.allowSourceInput, window.allowSourceInput = on, true)
GLANCE_FLAG_PROPERTY(ShowMenuBar, window.GetShowMenuBar(), window.SetShowMenuBar(on), true)
GLANCE_FLAG_PROPERTY(ShowContextMenu, window.showContextMenu, window.showContextMenu = on, true)
GLANCE_FLAG_PROPERTY(ApplicationWindowFloats, window.GetAppFloats(), window.SetAppFloats(on), true)
GLANCE_FLAG_PROPERTY(ShowSysMenu, window.showSysMenu, window.showSysMenu = on, false)

#undef GLANCE_FLAG_PROPERTY

HRESULT GlanceApplication::get_ParentWindow(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = window.HasFrame() ? static_cast<LONG>(window.ParentHandle()) : 0; });
}

HRESULT GlanceApplication::put_ParentWindow(LONG value)
{
    return OnWindow([&](MainWindow& window) {
        const bool native = QGuiApplication::platformName() == QStringLiteral("xcb");
        // The step through ULONG keeps an id with its top bit set from being sign-extended into a
        // different, wider number. On other platforms the given id is ignored and the frame is
        // made with 0 as parent.
        window.CreateFrame(native ? static_cast<std::uintptr_t>(static_cast<ULONG>(value)) : 0);
    });
}

HRESULT GlanceApplication::get_HelpFilePath(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetHelpFilePath(), value)); });
}

HRESULT GlanceApplication::put_HelpFilePath(BSTR value)
{
    return OnWindow([&](MainWindow& window) { window.SetHelpFilePath(Text(value)); });
}

// Part is the name of the rectangle's accessor. Each getter asks the window afresh, so four reads
// can mix two positions if the window moves in between.
#define GLANCE_RECTANGLE_PROPERTY(Name, Part)                                                                      \
    HRESULT GlanceApplication::get_##Name(LONG* value)                                                             \
    {                                                                                                              \
        if (value == nullptr)                                                                                      \
            return E_POINTER;                                                                                      \
        *value = 0;                                                                                                \
        return OnWindow([&](MainWindow& window) { *value = window.GetWindowRectangle().Part(); });                \
    }

GLANCE_RECTANGLE_PROPERTY(WindowRectX, x)
GLANCE_RECTANGLE_PROPERTY(WindowRectY, y)
GLANCE_RECTANGLE_PROPERTY(WindowRectWidth, width)
GLANCE_RECTANGLE_PROPERTY(WindowRectHeight, height)

#undef GLANCE_RECTANGLE_PROPERTY

HRESULT GlanceApplication::SetWindowRect(LONG x, LONG y, LONG width, LONG height)
{
    return OnWindow([&](MainWindow& window) { window.SetWindowRectangle(QRect(x, y, width, height)); });
}

HRESULT GlanceApplication::Command(LONG command, BSTR text, BSTR pair)
{
    // The null style becomes an empty option name, so a plain Command does not keep the option of
    // an earlier CommandEx.
    return CommandEx(command, text, pair, nullptr);
}

// The command number is ignored: whatever its value, the text is translated.
HRESULT GlanceApplication::CommandEx(LONG, BSTR text, BSTR pair, BSTR style)
{
    try {
        // A launcher's call may be the first to need the window, so window and frame are made
        // here, inside the try, where a failure to make them is reported too.
        if (!mainWindow || !mainWindow->HasFrame()) {
            MainWindow& window = MakeWindow();
            window.CreateFrame(0);
        }
        MainWindow& window = *mainWindow;
        const std::string pairName = client::WideToNarrow(Text(pair));
        // An empty pair leaves the window's current languages alone, while the option name below
        // is set even when empty. Languages, option and text must all be in place before
        // StartTranslation.
        if (!pairName.empty())
            window.SetLanguagePair(pairName);
        window.SetOptionName(client::WideToNarrow(Text(style)));
        window.SetSourceText(Text(text));
        if (ui::FrameWindow* frame = window.Frame()) {
            frame->ShowWindow(ui::SW_RESTORE);
            frame->BringToForeground();
        }
        window.StartTranslation();
        window.ClearTranslationPending();
    } catch (...) {
        // Launchers rely on S_OK; the failure shows in the window instead.
        if (mainWindow)
            mainWindow->ReportFailure(std::current_exception());
        else
            client::ReportCaughtException(std::current_exception());
    }
    return S_OK;
}

// Succeeds with 0 when there is no frame or ids are not shared, so clients must test the value and
// not only the result.
HRESULT GlanceApplication::GetHwnd(LONG* hwnd)
{
    if (hwnd == nullptr)
        return E_POINTER;
    *hwnd = WindowHandle();
    return S_OK;
}

HRESULT GlanceApplication::Quit(LONG*)
{
    // First of all the program stops offering its class: a client that asks for it from now
    // on gets a fresh program, never this one, which is going away.
    if (serverModule != nullptr)
        client::RevokeServerObjects(*serverModule);
    if (mainWindow && mainWindow->Frame() != nullptr) {
        // The exit command is queued so that this call can return to the client first. The frame
        // may be destroyed before that turn comes; QPointer then reads as null and the command is
        // skipped.
        QPointer<ui::FrameWindow> frame = mainWindow->Frame();
        QTimer::singleShot(0, [frame] {
            if (frame)
                ui::RunCommand(frame->Route(), ID_APP_EXIT, ui::CommandSource::Posted);
        });
    }
    return S_OK;
}

HRESULT GlanceApplication::InterfaceSupportsErrorInfo(REFIID riid)
{
    // S_OK tells a client that the thread's error object may describe a failed call on that
    // interface.
    return riid == IID_IGlanceApplication2 || riid == IID_INemboAppletInterface || riid == IID_INemboAppletInterface2
               ? S_OK
               : S_FALSE;
}

// Objects made for clients get createWindow false and forClient true: they work on whatever window
// the process has and take the second server lock. serverModule is read when this runs, so
// SetServer must come first.
HRESULT CreateGlanceClassObject(IUnknown** classObject)
{
    const auto make = [](REFIID riid, void** object) {
        return GlanceApplication::Instantiate(nullptr, riid, object, false, true);
    };
    return client::CreateProgramClassObject(classObject, make, serverModule);
}

} // namespace quick
