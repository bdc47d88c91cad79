// The pop-up's dealings with the rest of the desktop: its global hot key and its place below
// the point where the user was typing.
#include "typing/MainWindow.h"

#include "typing/IMETransPrefFile.h"
#include "typing/PopupGeometry.h"
#include "typing/TypistTexts.h"

#include "quick/HotKeyCombination.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/TopLevelWindows.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/TrayIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>

namespace typing {

namespace {

constexpr unsigned kHotKeyAlert = 302;
// How long the placement waits for the window manager to tell the frame it will put around
// a pop-up it has not framed yet.
constexpr int kFrameMarginsBoundMs = 100;

bool OnWaylandDesktop()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// The combination as the user reads it ("Ctrl+Alt+T"), else its stored number.
std::u16string HotKeyName(std::uint16_t combination)
{
    if (const std::optional<QKeyCombination> keys = quick::HotKeyToKeys(combination))
        return QKeySequence(*keys).toString(QKeySequence::PortableText).toStdU16String();
    return QStringLiteral("0x%1").arg(combination, 4, 16, QLatin1Char('0')).toStdU16String();
}

} // namespace

std::uint16_t HotKeyFlagsToModifiers(std::uint16_t flags)
{
    return flags & (desktop::kHotKeyShift | desktop::kHotKeyControl | desktop::kHotKeyAlt | desktop::kHotKeyExtended);
}

void MainWindow::RegisterHotKeyFromPreferences()
{
    UnregisterHotKey();
    if (!frame_)
        return;
    IMETransPrefFile prefs;
    if (!prefs.Get(kUseHotKey))
        return;
    const auto stored = static_cast<std::uint32_t>(prefs.Get(kHotKey));
    const std::uint16_t keyCode = stored & 0xFF;
    if (keyCode == 0)
        return;
    const auto combination =
        static_cast<std::uint16_t>(keyCode | HotKeyFlagsToModifiers(static_cast<std::uint16_t>((stored >> 8) & 0xFF)) << 8);
    // The press comes on the desktop's thread; the frame takes it as a message on its own.
    QObject* receiver = frame_.get();
    hotKey_ = desktop::RegisterGlobalHotKey(
        combination, [receiver] { ui::PostProgramMessage(receiver, {kHotKeyMessage, kHotKeyId, 0}); });
    if (!hotKey_) {
        ReportHotKeyUnavailable(combination);
        return;
    }
    hotKeyCombination_ = combination;
}

void MainWindow::UnregisterHotKey()
{
    hotKey_.reset();
    hotKeyCombination_ = 0;
}

void MainWindow::ReportHotKeyUnavailable(std::uint16_t combination)
{
    const std::u16string text = HotKeyUnavailableText(client::UILanguageIndex, HotKeyName(combination));
    const QString title = QString::fromStdU16String(ProgramTitle(client::UILanguageIndex));
    if (!trayIcon_ || !trayIcon_->ShowMessage(title, QString::fromStdU16String(text)))
        client::ShowAlert(kHotKeyAlert, text, u"");
}

void MainWindow::OnHotKey()
{
    if (!frame_)
        return;
    if (!frame_->isVisible()) {
        target_ = FindTargetWindow();
        PlaceBelowCaret();
        Clear();
    }
    WatchActiveWindow();
    frame_->ShowWindow(ui::SW_SHOWNORMAL);
    frame_->BringToForeground();
    awaitingActivation_ = !frame_->isActiveWindow();
}

bool MainWindow::PlaceBelowCaret()
{
    if (!frame_ || frame_->isVisible() || IsPinned() || OnWaylandDesktop() || !FindTargetWindow())
        return false;
    const QPoint pointer = QCursor::pos();
    const QPoint margins = FrameOffset();
    const QPoint text = TextLineOffset() + margins;
    const Point corner = FrameCornerBelowCaret({pointer.x(), pointer.y()}, {text.x(), text.y()});
    // The client area is placed, not the frame: Qt hands a frame's place to the window
    // manager as it knows the frame, and before the pop-up is first shown it knows none.
    frame_->setGeometry(QRect(QPoint(corner.x, corner.y) + margins, frame_->size()));
    return true;
}

void MainWindow::WatchActiveWindow()
{
    if (activeWindowWatch_ || !frame_)
        return;
    // The change comes on the desktop's thread; the frame takes it as a message on its own.
    QObject* receiver = frame_.get();
    activeWindowWatch_ =
        desktop::DesktopTopLevelWindows().WatchActiveWindow([receiver](std::optional<std::uint64_t> window) {
            ui::PostProgramMessage(receiver, {kActiveWindowMessage, static_cast<std::uintptr_t>(window.value_or(0)), 0});
        });
}

void MainWindow::OnActiveWindowChanged(std::uint64_t id)
{
    if (id == 0)
        return;
    const std::optional<desktop::TopLevelWindow> window = desktop::DesktopTopLevelWindows().Describe(id);
    if (!window)
        return;
    const DesktopWindow candidate = FromDesktopWindow(*window);
    if (!IsUnsuitableTarget(&candidate))
        target_ = candidate;
}

std::optional<DesktopWindow> MainWindow::FindTargetWindow() const
{
    desktop::TopLevelWindowsBackend& windows = desktop::DesktopTopLevelWindows();
    std::vector<DesktopWindow> stacking;
    for (const desktop::TopLevelWindow& window : windows.Stacking())
        stacking.push_back(FromDesktopWindow(window));
    const std::optional<std::uint64_t> active = windows.ActiveWindow();
    return typing::FindTargetWindow(stacking, active ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*active))
                                                     : std::nullopt);
}

QPoint MainWindow::TextLineOffset() const
{
    if (!frame_ || editView_ == nullptr)
        return {};
    const QPoint inView = editView_->GetCharacterRect(0).topLeft().toPoint();
    return editView_->viewport()->mapTo(frame_.get(), inView);
}

QPoint MainWindow::FrameOffset() const
{
    // Until the pop-up is first shown it has no frame and Qt knows no margins; the window
    // manager tells those of the frame it will put around it.
    const std::optional<desktop::FrameMargins> margins =
        desktop::DesktopTopLevelWindows().FrameMarginsOf(frame_->winId(), kFrameMarginsBoundMs);
    if (margins)
        return {margins->left, margins->top};
    return frame_->geometry().topLeft() - frame_->frameGeometry().topLeft();
}

} // namespace typing
