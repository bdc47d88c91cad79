// The main window's dealings with the rest of the desktop: the global hot key, the grab of
// another program's selection and the placement of the window near where the user works.
#include "quick/MainWindow.h"

#include "quick/GlanceApplication.h"

#include "common/interfaces/SelectionGrabberLib.h"
#include "common/prefs/UILanguage.h"
#include "common/services/ThrowIfFailed.h"
#include "client/framework/Alerts.h"
#include "client/framework/RunAtStartup.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QCursor>
#include <QGuiApplication>

namespace quick {

namespace {

constexpr const char16_t* kSelectionGrabberProgID = u"SelectionGrabber.Application";
constexpr int kErrorAlert = 304;
// How far below the pointer the window's top goes.
constexpr int kBelowPointer = 20;

// The grabber's interface is known to the object layer once, before the first call.
void KnowSelectionGrabberInterface()
{
    // The lambda runs at the first call only, and C++ makes other threads wait until it is done.
    // The variable exists just to hang the registration on. Should the registration throw, the
    // static stays unset and the next call tries again.
    static const bool known = [] {
        com::RegisterInterfaceDescriptions(com::declared::SelectionGrabberLib);
        return true;
    }();
    (void)known;
}

std::u16string CallSelectionGrabber()
{
    // Each step that fails throws, and GrabForegroundSelection turns the throw into false.
    KnowSelectionGrabberInterface();
    CLSID clsid{};
    client::ThrowIfFailed(CLSIDFromProgID(kSelectionGrabberProgID, &clsid));
    com::ComPtr<ISelectionGrabber> grabber;
    client::ThrowIfFailed(
        CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_ISelectionGrabber, grabber.ReleaseAndGetVoidAddress()));
    com::Bstr selection;
    client::ThrowIfFailed(grabber->GetFrontmostWindowSelection(selection.ReleaseAndGetAddressOf()));
    // The length comes from the string's own header, so a null character inside the selection
    // doesn't cut it short. A null string stands for an empty selection.
    return selection.Get() == nullptr ? std::u16string() : std::u16string(selection.Get(), SysStringLen(selection.Get()));
}

bool OnWaylandDesktop()
{
    // A Wayland client can't place its own top-level windows, so PlaceNearCaret leaves the window
    // alone there. Testing the prefix also catches names such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

std::u16string SelectionGrabberMissingText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageJapanese:
        return u"選択テキストを取得するアプリケーション (Selection Grabber) が見つかりませんでした。";
    case client::eUILanguageEnglish:
        return u"The Selection Grabber application was not found.";
    default:
        return u"No se encontró la aplicación Selection Grabber.";
    }
}

void MainWindow::RegisterHotKeyFromPreferences()
{
    // The old registration goes first, so that no hot key stays behind when the preference is off
    // or holds no key.
    UnregisterHotKey();
    const std::unique_ptr<ProgramPrefFile> prefs = ProgramPreferences();
    if (!prefs->Get(kUseHotKey))
        return;
    // A combination whose low byte is zero counts as none: 0x0300 registers nothing, while 0x0341
    // does.
    const auto combination = static_cast<std::uint16_t>(prefs->Get(kHotKey) & 0xFFFF);
    if ((combination & 0xFF) == 0)
        return;
    // The press comes on the desktop's thread; the window takes it on its own.
    hotKey_ = desktop::RegisterGlobalHotKey(combination, [this] {
        // With wakeUp_ as the context object, Qt drops presses still queued when that object is
        // destroyed.
        QMetaObject::invokeMethod(&wakeUp_, [this] { OnHotKey(); }, Qt::QueuedConnection);
    });
}

void MainWindow::UnregisterHotKey()
{
    hotKey_.reset();
}

void MainWindow::OnHotKey()
{
    if (!frame_)
        return;
    // The grab must come before the window is shown and activated, since the grabber reads the
    // selection of whichever window is frontmost.
    const bool grabbed = GrabForegroundSelection();
    if (grabbed)
        PlaceNearCaret(true);
    ShowMainWindow();
    Frame()->raise();
    Frame()->activateWindow();
    if (!grabbed) {
        client::ShowAlert(kErrorAlert, SelectionGrabberMissingText(), u"");
        return;
    }
    try {
        StartTranslation();
        ClearTranslationPending();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}

bool MainWindow::GrabForegroundSelection()
{
    std::u16string selection;
    try {
        // This call precedes any change of state, so a failed grab leaves the source text and a
        // running translation as they were. An empty selection is still a success and empties the
        // source.
        selection = CallSelectionGrabber();
    } catch (...) {
        return false;
    }
    StopTranslation();
    SetSourceText(selection);
    if (ui::Application* application = ui::Application::Instance())
        application->KickIdle();
    return true;
}

void MainWindow::PlaceNearCaret(bool allowed)
{
    if (!allowed || !frame_ || ProgramPreferences()->Get(kWindowPinned) || OnWaylandDesktop())
        return;
    const QPoint pointer = QCursor::pos();
    // The position is taken from the mouse pointer: a pointer at (400, 300) puts the window's top
    // left corner at (400, 320).
    Frame()->move(pointer.x(), pointer.y() + kBelowPointer);
    Frame()->update();
}

bool MainWindow::IsResident()
{
    return client::IsRunAtStartup(RunEntryName());
}

void MainWindow::ToggleResident()
{
    // The new state is the opposite of the run-at-startup entry, not of the stored preference,
    // which is only written here.
    const bool resident = !IsResident();
    ProgramPreferences()->Set(kResidentCommand, resident ? 1 : 0);
    SetOwnerResident(resident);
}

void MainWindow::SetOwnerResident(bool resident)
{
    if (GlanceApplication* owner = GlanceApplication::WindowOwner())
        owner->SetResident(resident, true, true);
}

} // namespace quick
