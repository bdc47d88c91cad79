/*
 * Puts any number of automation objects in front of one main window per process. A Command makes
 * the window if there is none, shows it, stores the wanted pair and style in it and posts the
 * command that applies them, so the selection happens from the event loop after the call has
 * returned. The file-level pointers are shared by all objects; SetServer has to fill them before
 * the first object or class object is made, because both take the module from there.
 */
#include "styles/TranslationStyleManagerApplication.h"

#include "client/framework/AppBase.h"
#include "client/framework/ComServer.h"
#include "client/framework/ProgramClassFactory.h"
#include "platform/com/ClassObject.h"
#include "platform/text/Conversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace styles {

namespace {

client::ComModule* serverModule = nullptr;
client::AppBase* serverApplication = nullptr;
// Clears itself when Qt destroys the window, so the next request after a close makes a new window
// and does not touch the old one.
QPointer<MainWindow> mainWindow;

// Native window ids are shared only on X11; elsewhere there is none to give.
LONG NativeId(QWidget& frame)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    // X11 ids fit in 32 bits, so narrowing winId() to a LONG loses nothing.
    return static_cast<LONG>(frame.winId());
}

std::string Narrow(BSTR text)
{
    // SysStringLen gives the stored length, so a text with embedded nulls is converted whole.
    return text == nullptr ? std::string() : text::FromUtf16(std::u16string_view(text, SysStringLen(text)), 932);
}

} // namespace

TranslationStyleManagerApplication::TranslationStyleManagerApplication() : module_(serverModule)
{
    if (module_ != nullptr)
        module_->Lock();
    if (ui::Application* application = ui::Application::Instance())
        application->LockApp();
}

TranslationStyleManagerApplication::~TranslationStyleManagerApplication()
{
    if (ui::Application* application = ui::Application::Instance())
        application->UnlockApp();
    if (module_ != nullptr)
        module_->Unlock();
}

void TranslationStyleManagerApplication::SetServer(client::ComModule* module, client::AppBase* application)
{
    serverModule = module;
    serverApplication = application;
}

MainWindow* TranslationStyleManagerApplication::Window()
{
    return mainWindow.data();
}

MainWindow& TranslationStyleManagerApplication::EnsureWindow()
{
    if (mainWindow)
        return *mainWindow;
    mainWindow = new MainWindow(serverApplication);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    // The window holds the object that made it, its owner, while it is visible; the
    // reference goes once the hiding has been handled. Objects of later requests own nothing.
    mainWindow->onVisibilityChanged = [this](bool shown) {
        // With the program's own start reference the count runs 1, then 2 on the first show, then
        // 1 once the posted Release has run; hiding the window later brings it to 0 if no client
        // holds the object. The releases are posted because this callback uses the object, which a
        // direct Release could destroy while it still runs. The exchange makes the start reference
        // go only once, however often the window is shown again.
        if (shown) {
            AddRef();
            if (ui::Application* application = ui::Application::Instance())
                application->SetUserControl(true);
            if (std::exchange(releaseOnFirstShow_, false))
                QTimer::singleShot(0, [this] { Release(); });
        } else {
            QTimer::singleShot(0, [this] { Release(); });
        }
    };
    mainWindow->CreateFrame();
    if (serverApplication != nullptr)
        serverApplication->SetMainWindow(mainWindow.data());
    return *mainWindow;
}

HRESULT TranslationStyleManagerApplication::Command(LONG command, BSTR style, BSTR pair)
{
    MainWindow& window = EnsureWindow();
    window.ShowWindow(window.isMinimized() ? ui::SW_RESTORE : ui::SW_SHOW);
    window.BringToForeground();
    window.SetPendingSelection(command, Narrow(pair), Narrow(style));
    // The posted call runs later, when the window may already be gone; the guarded pointer is then
    // null and nothing is run.
    QPointer<MainWindow> target(&window);
    QMetaObject::invokeMethod(
        &window,
        [target] {
            if (target)
                ui::RunCommand(target->Route(), ID_APPLY_PENDING_SELECTION, ui::CommandSource::Posted);
        },
        Qt::QueuedConnection);
    return S_OK;
}

HRESULT TranslationStyleManagerApplication::GetHwnd(LONG* hwnd)
{
    if (hwnd == nullptr)
        return E_POINTER;
    *hwnd = mainWindow ? NativeId(*mainWindow) : 0;
    return S_OK;
}

HRESULT TranslationStyleManagerApplication::Quit(LONG* result)
{
    if (result != nullptr)
        *result = 0;
    if (mainWindow) {
        // Hidden and destroyed without the close request that stores the placement.
        mainWindow->hide();
        // Hiding does not trigger WA_DeleteOnClose, so the deletion is asked for here. It waits
        // for the event loop, and until then mainWindow still points to the hidden window.
        mainWindow->deleteLater();
    }
    return S_OK;
}

HRESULT TranslationStyleManagerApplication::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_INemboAppletInterface ? S_OK : S_FALSE;
}

HRESULT CreateTranslationStyleManagerClassObject(IUnknown** classObject)
{
    const auto make = [](REFIID riid, void** object) {
        return TranslationStyleManagerApplication::Create()->QueryInterface(riid, object);
    };
    return client::CreateProgramClassObject(classObject, make, serverModule);
}

} // namespace styles
