#include "roundtrip/RetraceApplication.h"

#include "quick/WindowDeletion.h"

#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"
#include "client/framework/ProgramClassFactory.h"
#include "client/framework/RunAtStartup.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace roundtrip {
namespace {

client::ComModule* serverModule = nullptr;
client::IdleOwner* idleOwner = nullptr;
std::atomic<int> liveObjects{0};

constexpr std::string_view kResidentArguments = " /Startup";
// How often a window whose deletion waits for a nested loop to end looks again.

std::u16string Text(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

HRESULT CopyText(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return com::Bstr(text).CopyTo(out);
}

bool OnX11()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Whether the X server knows a window of that id.
bool X11WindowExists(std::uintptr_t id)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || id == 0 || id > UINT32_MAX)
        return false;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        x11->connection(), xcb_get_geometry(x11->connection(), static_cast<xcb_drawable_t>(id)), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

std::string RunEntryName()
{
    client::ApplicationInfo* info = client::ApplicationInfo::Global();
    return info != nullptr && info->GetInternalName() != nullptr ? info->GetInternalName() : "Retrace";
}

HRESULT Flag(bool on, LONG* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = on ? 1 : 0;
    return S_OK;
}

// Describes the failure to the caller's thread and answers its HRESULT.
HRESULT FailWithText(HRESULT hr, std::u16string_view text)
{
    com::ComPtr<ICreateErrorInfo> created;
    if (SUCCEEDED(CreateErrorInfo(created.ReleaseAndGetAddressOf()))) {
        com::Bstr description(text);
        created->SetDescription(description.Get());
        created->SetGUID(IID_IRetraceApplication2);
        com::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(created.As(&info)))
            SetErrorInfo(0, info.Get());
    }
    return hr;
}

// The HRESULT of the exception being handled, E_FAIL when it carries none.
HRESULT CurrentFailure()
{
    constexpr std::u16string_view kNoEngine = u"No translation engine could be had for this window.";
    try {
        throw;
    } catch (HRESULT hr) {
        return FailWithText(FAILED(hr) ? hr : E_FAIL, kNoEngine);
    } catch (const std::exception& failure) {
        return FailWithText(E_FAIL, client::NarrowToWideString(failure.what()));
    } catch (...) {
        return FailWithText(E_FAIL, kNoEngine);
    }
}

// The window's rectangle as clients give and read it: the frame's top-left corner on the
// screen and the size of the window's area, by which the window is placed and sized.
QRect ClientRectangle(MainWindow& window)
{
    if (const ui::FrameWindow* frame = window.Frame())
        return QRect(frame->frameGeometry().topLeft(), frame->geometry().size());
    return window.GetWindowRectangle();
}

HRESULT Coordinate(int value, int* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = value;
    return S_OK;
}

} // namespace

RetraceApplication::RetraceApplication(bool forUser)
    : forUser_(forUser), window_(std::make_unique<MainWindow>(*this, forUser, idleOwner))
{
    ++liveObjects;
    if (serverModule != nullptr)
        serverModule->Lock();
    if (forUser_)
        WatchVisibility();
}

RetraceApplication::~RetraceApplication()
{
    window_->onVisibilityChanged = nullptr;
    DeleteWhenCallsReturn(std::move(window_));
    --liveObjects;
    if (serverModule != nullptr)
        serverModule->Unlock();
}

void RetraceApplication::SetServer(client::ComModule* module, client::IdleOwner* idle)
{
    serverModule = module;
    idleOwner = idle;
}

int RetraceApplication::Count()
{
    return liveObjects.load();
}

// The last release can arrive while the GUI thread waits in an outgoing call that the window
// itself made, which serves incoming calls meanwhile; the window then goes at a later turn
// of the program's own loop, never under the call that made it.
void RetraceApplication::DeleteWhenCallsReturn(std::unique_ptr<MainWindow> window)
{
    if (QThread::currentThread()->loopLevel() == 0 || QCoreApplication::instance() == nullptr) {
        window.reset();
        return;
    }
    window->DestroyFrame();
    quick::DeleteWindowAtTopLevel(std::shared_ptr<quick::MainWindow>(std::move(window)));
}

// The user's window holds a reference on its object while it is shown, given back once the
// hiding has been handled; the start's own reference goes once the window was first shown.
void RetraceApplication::WatchVisibility()
{
    window_->onVisibilityChanged = [this](bool shown) {
        const std::weak_ptr<int> alive = lifetime_;
        const auto releaseLater = [this, alive] {
            QTimer::singleShot(0, [this, alive] {
                if (alive.lock())
                    Release();
            });
        };
        if (shown) {
            AddRef();
            if (std::exchange(releaseOnFirstShow_, false))
                releaseLater();
        } else {
            releaseLater();
        }
    };
}

void RetraceApplication::SetResident(bool resident, bool onlyIfChanged, bool updateRunEntry)
{
    const std::string entry = RunEntryName();
    if (onlyIfChanged && client::IsRunAtStartup(entry) == resident)
        return;
    if (updateRunEntry)
        client::SetRunAtStartup(entry, kResidentArguments, resident);
    if (resident == resident_)
        return;
    resident_ = resident;
    if (resident)
        AddRef();
    else
        Release();
}

HRESULT RetraceApplication::GetEngineEtc(IDispatch** engine, IDispatch** prefs, IDispatch** tEngineSpec)
{
    if (engine == nullptr || prefs == nullptr || tEngineSpec == nullptr)
        return E_POINTER;
    *engine = *prefs = *tEngineSpec = nullptr;
    try {
        const com::ComPtr<IDispatch> held = window_->GetEngineChecked();
        const com::ComPtr<IDispatch> settings = window_->GetPreferences();
        const com::ComPtr<IDispatch> description(window_->GetEngineSpecification().Dispatch());
        held.CopyTo(engine);
        settings.CopyTo(prefs);
        description.CopyTo(tEngineSpec);
        return S_OK;
    } catch (...) {
        // No engine to be had: the engine's failure, with its description, instead of S_OK with
        // nothing.
        if (*engine != nullptr)
            (*engine)->Release();
        if (*prefs != nullptr)
            (*prefs)->Release();
        *engine = *prefs = *tEngineSpec = nullptr;
        return CurrentFailure();
    }
}

HRESULT RetraceApplication::SetEngineEtc(IDispatch* engine, IDispatch* prefs, IDispatch* tEngineSpec)
{
    if (engine == nullptr || prefs == nullptr)
        return E_INVALIDARG;
    try {
        window_->UseEngineObjects(engine, prefs, tEngineSpec);
    } catch (...) {
        window_->ReportFailure(std::current_exception());
    }
    return S_OK;
}

HRESULT RetraceApplication::Select()
{
    if (ui::FrameWindow* frame = window_->Frame()) {
        frame->ShowWindow(ui::SW_RESTORE);
        frame->BringToForeground();
    }
    return S_OK;
}

HRESULT RetraceApplication::get_WindowVisible(LONG* visible)
{
    return Flag(window_->Frame() != nullptr && window_->Frame()->isVisible(), visible);
}

HRESULT RetraceApplication::put_WindowVisible(LONG visible)
{
    if (ui::FrameWindow* frame = window_->Frame())
        frame->ShowWindow(visible != 0 ? ui::SW_SHOW : ui::SW_HIDE);
    return S_OK;
}

HRESULT RetraceApplication::get_WindowTitle(BSTR* title)
{
    return CopyText(window_->GetWindowTitle(), title);
}

HRESULT RetraceApplication::put_WindowTitle(BSTR title)
{
    window_->SetWindowTitle(Text(title));
    return S_OK;
}

HRESULT RetraceApplication::get_SourceText(BSTR* srcText)
{
    return CopyText(window_->GetSourceText(), srcText);
}

HRESULT RetraceApplication::put_SourceText(BSTR srcText)
{
    window_->SetSourceText(Text(srcText));
    return S_OK;
}

HRESULT RetraceApplication::get_TranslatedText(BSTR* srcText)
{
    return CopyText(window_->GetTranslatedText(), srcText);
}

// A flag property: its getter reads the window's value, its setter sets it (any value but 0
// is on) and, when `relayout`, has the window lay itself out again.
#define RETRACE_FLAG_PROPERTY(Name, Read, Write, relayout)                                                         \
    HRESULT RetraceApplication::get_##Name(LONG* value)                                                            \
    {                                                                                                              \
        MainWindow& window = *window_;                                                                             \
        return Flag(Read, value);                                                                                  \
    }                                                                                                              \
    HRESULT RetraceApplication::put_##Name(LONG value)                                                             \
    {                                                                                                              \
        MainWindow& window = *window_;                                                                             \
        const bool on = value != 0;                                                                                \
        Write;                                                                                                     \
        if (relayout)                                                                                              \
            window.LoadPreferences();                                                                              \
        return S_OK;                                                                                               \
    }

RETRACE_FLAG_PROPERTY(ClipboardObserverMode, window.GetSrcFromClipboard(), window.SetSrcFromClipboard(on), false)
RETRACE_FLAG_PROPERTY(StatusBarShown, window.GetShowStatusBar(), window.SetShowStatusBar(on), true)
RETRACE_FLAG_PROPERTY(ShowTranslationPaneOnly, window.GetTranslationPaneOnly(), window.SetTranslationPaneOnly(on), true)
RETRACE_FLAG_PROPERTY(AllowUserSrcInput, window.allowSourceInput, window.allowSourceInput = on, true)
RETRACE_FLAG_PROPERTY(ShowMenuBar, window.GetShowMenuBar(), window.SetShowMenuBar(on), true)
RETRACE_FLAG_PROPERTY(ShowContextMenu, window.showContextMenu, window.showContextMenu = on, true)
RETRACE_FLAG_PROPERTY(ApplicationWindowFloats, window.GetAppFloats(), window.SetAppFloats(on), true)
RETRACE_FLAG_PROPERTY(ShowSysMenu, window.showSysMenu, window.showSysMenu = on, false)
RETRACE_FLAG_PROPERTY(ShowCorrespondingSentence, window.ShowCorrespondence(), window.SetShowCorrespondence(on), true)

#undef RETRACE_FLAG_PROPERTY

HRESULT RetraceApplication::get_ParentWindow(LONG* parentHWnd)
{
    if (parentHWnd == nullptr)
        return E_POINTER;
    *parentHWnd = window_->HasFrame() ? static_cast<LONG>(window_->ParentHandle()) : 0;
    return S_OK;
}

// Native window ids are X11's; elsewhere a handle names nothing, and so does an id the X
// server does not know: the window is then top-level. A client's window is shown as it is
// made; the program's start decides on the user's.
HRESULT RetraceApplication::put_ParentWindow(LONG parentHWnd)
{
    const auto parent = static_cast<std::uintptr_t>(static_cast<ULONG>(parentHWnd));
    try {
        // The window made again stands where the old one stood.
        if (window_->HasFrame()) {
            const QRect kept = ClientRectangle(*window_);
            window_->DestroyFrame();
            window_->SetWindowRectangle(kept);
        }
        window_->CreateFrame(OnX11() && X11WindowExists(parent) ? parent : 0);
        if (!forUser_)
            window_->ShowMainWindow();
    } catch (...) {
        window_->ReportFailure(std::current_exception());
    }
    return S_OK;
}

HRESULT RetraceApplication::get_HelpFilePath(BSTR* path)
{
    return CopyText(window_->GetHelpFilePath(), path);
}

HRESULT RetraceApplication::put_HelpFilePath(BSTR path)
{
    window_->SetHelpFilePath(Text(path));
    return S_OK;
}

HRESULT RetraceApplication::get_WindowRectX(int* pos)
{
    return Coordinate(ClientRectangle(*window_).x(), pos);
}

HRESULT RetraceApplication::get_WindowRectY(int* pos)
{
    return Coordinate(ClientRectangle(*window_).y(), pos);
}

HRESULT RetraceApplication::get_WindowRectWidth(int* pos)
{
    return Coordinate(ClientRectangle(*window_).width(), pos);
}

HRESULT RetraceApplication::get_WindowRectHeight(int* pos)
{
    return Coordinate(ClientRectangle(*window_).height(), pos);
}

HRESULT RetraceApplication::SetWindowRect(int x, int y, int width, int height)
{
    const QRect fitted = FitClientRectangle(x, y, width, height);
    window_->SetWindowRectangle(fitted);
    if (ui::FrameWindow* frame = window_->Frame()) {
        frame->resize(fitted.size());
        frame->move(fitted.topLeft());
    }
    return S_OK;
}

HRESULT RetraceApplication::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_IRetraceApplication || riid == IID_IRetraceApplication2 ? S_OK : S_FALSE;
}

HRESULT CreateRetraceClassObject(IUnknown** classObject)
{
    const auto make = [](REFIID riid, void** object) {
        return RetraceApplication::Instantiate(nullptr, riid, object, false);
    };
    return client::CreateProgramClassObject(classObject, make, serverModule);
}

} // namespace roundtrip
