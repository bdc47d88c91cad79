#include "typing/IMETransApplication.h"

#include "client/framework/ComServer.h"
#include "client/framework/ProgramClassFactory.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace typing {
namespace {

client::ComModule* serverModule = nullptr;
client::IdleOwner* idleOwner = nullptr;
std::unique_ptr<MainWindow> mainWindow;

void SetThreadErrorText(std::u16string_view text)
{
    com::ComPtr<ICreateErrorInfo> created;
    if (FAILED(CreateErrorInfo(created.ReleaseAndGetAddressOf())))
        return;
    com::Bstr description(text);
    created->SetDescription(description.Get());
    com::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(created.As(&info)))
        SetErrorInfo(0, info.Get());
}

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

ui::FrameWindow& FrameOf(MainWindow& window)
{
    if (window.Frame() == nullptr)
        throw E_FAIL;
    return *window.Frame();
}

} // namespace

IMETransApplication::IMETransApplication(bool createWindow)
{
    if (createWindow && !mainWindow)
        mainWindow = std::make_unique<MainWindow>(idleOwner, true);
    if (serverModule != nullptr)
        serverModule->Lock();
    if (ui::Application* application = ui::Application::Instance())
        application->LockApp();
}

IMETransApplication::~IMETransApplication()
{
    ui::Application* application = ui::Application::Instance();
    if (application == nullptr || application->UnlockApp())
        QTimer::singleShot(0, [] { DeleteWindow(); });
    if (serverModule != nullptr)
        serverModule->Unlock();
}

void IMETransApplication::SetServer(client::ComModule* module, client::IdleOwner* idle)
{
    serverModule = module;
    idleOwner = idle;
}

MainWindow* IMETransApplication::Window()
{
    return mainWindow.get();
}

void IMETransApplication::DeleteWindow()
{
    mainWindow.reset();
}

LONG IMETransApplication::WindowHandle()
{
    if (!mainWindow || mainWindow->Frame() == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    return static_cast<LONG>(mainWindow->Frame()->winId());
}

void IMETransApplication::RecreateFrameWindow()
{
    if (!mainWindow)
        return;
    mainWindow->CreatePopupWindow();
    HoldForFrame();
}

void IMETransApplication::HoldForFrame()
{
    // One reference while a frame exists, however often the frame is made anew.
    if (heldForFrame_)
        return;
    heldForFrame_ = true;
    AddRef();
    mainWindow->onReleaseOwner = [this] {
        if (!std::exchange(heldForFrame_, false))
            return;
        // Given back once the close has been handled: the last reference ends the program.
        QTimer::singleShot(0, [this] { Release(); });
    };
}

template <class Step>
HRESULT IMETransApplication::OnWindow(Step step)
{
    if (!mainWindow || !mainWindow->HasFrame()) {
        SetThreadErrorText(u"The typing translator's pop-up does not exist yet: call Command first.");
        return E_FAIL;
    }
    try {
        step(*mainWindow);
        return S_OK;
    } catch (HRESULT hr) {
        SetThreadErrorText(u"The typing translator's pop-up could not do what was asked.");
        return FAILED(hr) ? hr : E_FAIL;
    } catch (...) {
        SetThreadErrorText(u"The typing translator's pop-up could not do what was asked.");
        return E_FAIL;
    }
}

HRESULT IMETransApplication::GetEngineEtc(IDispatch** engine, IDispatch** preferences, IDispatch** specification)
{
    if (engine == nullptr || preferences == nullptr || specification == nullptr)
        return E_POINTER;
    *engine = *preferences = *specification = nullptr;
    return OnWindow([&](MainWindow& window) {
        const com::ComPtr<IDispatch> held = window.EnsureEngine();
        const com::ComPtr<IDispatch> settings = window.GetPreferences();
        const com::ComPtr<IDispatch> description(window.GetEngineSpecification().Dispatch());
        held.CopyTo(engine);
        settings.CopyTo(preferences);
        description.CopyTo(specification);
    });
}

HRESULT IMETransApplication::SetEngineEtc(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    return OnWindow([&](MainWindow& window) { window.UseEngineObjects(engine, preferences, specification); });
}

HRESULT IMETransApplication::Select()
{
    return OnWindow([](MainWindow& window) {
        ui::FrameWindow& frame = FrameOf(window);
        frame.ShowWindow(ui::SW_RESTORE);
        frame.BringToForeground();
    });
}

HRESULT IMETransApplication::get_WindowVisible(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = FrameOf(window).isVisible() ? 1 : 0; });
}

HRESULT IMETransApplication::put_WindowVisible(LONG value)
{
    return OnWindow([&](MainWindow& window) { FrameOf(window).ShowWindow(value != 0 ? ui::SW_SHOW : ui::SW_HIDE); });
}

HRESULT IMETransApplication::get_WindowTitle(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) {
        client::ThrowIfFailed(CopyText(FrameOf(window).windowTitle().toStdU16String(), value));
    });
}

HRESULT IMETransApplication::put_WindowTitle(BSTR value)
{
    return OnWindow([&](MainWindow& window) { FrameOf(window).setWindowTitle(QString::fromStdU16String(Text(value))); });
}

HRESULT IMETransApplication::get_SourceText(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetSourceText(), value)); });
}

HRESULT IMETransApplication::put_SourceText(BSTR value)
{
    return OnWindow([&](MainWindow& window) { window.SetSourceText(Text(value)); });
}

HRESULT IMETransApplication::get_TranslatedText(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.GetTranslation(), value)); });
}

HRESULT IMETransApplication::get_HelpFilePath(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return OnWindow([&](MainWindow& window) { client::ThrowIfFailed(CopyText(window.helpFilePath, value)); });
}

HRESULT IMETransApplication::put_HelpFilePath(BSTR value)
{
    return OnWindow([&](MainWindow& window) { window.helpFilePath = Text(value); });
}

HRESULT IMETransApplication::get_WindowRectX(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = FrameOf(window).frameGeometry().left(); });
}

HRESULT IMETransApplication::get_WindowRectY(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = FrameOf(window).frameGeometry().top(); });
}

HRESULT IMETransApplication::get_WindowRectWidth(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = FrameOf(window).frameGeometry().width(); });
}

HRESULT IMETransApplication::get_WindowRectHeight(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return OnWindow([&](MainWindow& window) { *value = FrameOf(window).frameGeometry().height(); });
}

HRESULT IMETransApplication::SetWindowRect(LONG x, LONG y, LONG width, LONG height)
{
    return OnWindow([&](MainWindow& window) { FrameOf(window).SetPlacement(QRect(x, y, width, height)); });
}

HRESULT IMETransApplication::Command(LONG, BSTR, BSTR)
{
    try {
        if (!mainWindow)
            mainWindow = std::make_unique<MainWindow>(idleOwner, true);
        if (!mainWindow->HasFrame())
            RecreateFrameWindow();
        Select();
    } catch (...) {
        // A launcher relies on S_OK; a pop-up that cannot be made is simply not there.
    }
    return S_OK;
}

HRESULT IMETransApplication::GetHwnd(LONG* hwnd)
{
    if (hwnd == nullptr)
        return E_POINTER;
    *hwnd = WindowHandle();
    return S_OK;
}

HRESULT IMETransApplication::Quit(LONG* lReturn)
{
    if (lReturn != nullptr)
        *lReturn = 0;
    if (mainWindow && mainWindow->Frame() != nullptr) {
        QPointer<ui::FrameWindow> frame = mainWindow->Frame();
        QTimer::singleShot(0, [frame] {
            if (frame)
                ui::RunCommand(frame->Route(), ID_APP_EXIT, ui::CommandSource::Posted);
        });
    }
    return S_OK;
}

HRESULT IMETransApplication::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ITypistApplication || riid == IID_INemboAppletInterface ? S_OK : S_FALSE;
}

HRESULT CreateTypistClassObject(IUnknown** classObject)
{
    const auto make = [](REFIID riid, void** object) {
        return IMETransApplication::Instantiate(nullptr, riid, object, false);
    };
    return client::CreateProgramClassObject(classObject, make, serverModule);
}

} // namespace typing
