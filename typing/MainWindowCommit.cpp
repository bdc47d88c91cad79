// The commit of a translation: into the program the user was working in, through the
// desktop's synthetic input, or else onto the clipboard with a notice.
#include "typing/MainWindow.h"

#include "typing/CommitDelivery.h"
#include "typing/TypistTexts.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/desktop/TopLevelWindows.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/TrayIcon.h"

namespace typing {

namespace {

// How long the window manager may take to activate the target.
constexpr int kActivationBoundMs = 2000;
constexpr unsigned kClipboardAlert = 302;
// How long a pasted translation stays on the clipboard when the target never fetches it.
constexpr std::chrono::milliseconds kPasteBound{2000};

} // namespace

void MainWindow::Commit(const std::u16string& translation)
{
    if (!DeliverToTarget(translation))
        HandOverByClipboard(translation);
    if (IsPinned() && frame_)
        frame_->raise();
    SetCommitMode(false);
    translationRequested_ = false;
    source_ = SourceTextForms{};
    records_.Clear();
    HidePopup(false);
}

bool MainWindow::DeliverToTarget(const std::u16string& translation)
{
    desktop::TopLevelWindowsBackend& desktop = desktop::DesktopTopLevelWindows();
    if (!frame_ || !target_ || !desktop.Supported())
        return false;
    const std::optional<desktop::TopLevelWindow> now = desktop.Describe(target_->id);
    if (!now)
        return false;
    const DesktopWindow target = FromDesktopWindow(*now);
    if (IsUnsuitableTarget(&target))
        return false;
    // A pinned pop-up stays shown above the target: hidden and shown again, it would be a new
    // window to the window manager, which may give it the focus while the text goes in.
    if (!IsPinned())
        frame_->hide();
    if (!desktop.ActivateAndWait(target.id, kActivationBoundMs))
        return false;
    CommitTarget described;
    described.focusClasses = {target.instanceName, target.className};
    described.topLevelClasses = described.focusClasses;
    described.topLevelTitle = target.title;
    const CommitDelivery delivery = ChooseCommitDelivery(described, X11CommitDeliveryTable());
    const std::u32string text = TextToType(translation, delivery.way == CommitWay::TypeLineEndsAsBlanks);
    if (delivery.way != CommitWay::Paste) {
        const desktop::InputResult typed = desktop.TypeText(target.id, text);
        // Only a text the keyboard map cannot type goes on as a paste: a target lost on the
        // way gets nothing more, and nothing goes anywhere else.
        if (typed != desktop::InputResult::NoKey)
            return typed == desktop::InputResult::Delivered;
    }
    // A paste carries the text as it would have been typed, so a terminal gets no line end;
    // the user's clipboard comes back once the target has fetched it.
    ui::LendClipboardText(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())), kPasteBound);
    return desktop.PressChord(target.id, {desktop::kKeySymControl, 'v'}) == desktop::InputResult::Delivered;
}

void MainWindow::HandOverByClipboard(const std::u16string& translation)
{
    ui::WriteClipboardText(QString::fromStdU16String(translation));
    const std::u16string notice = TranslationOnClipboardText(client::UILanguageIndex);
    const QString title = QString::fromStdU16String(ProgramTitle(client::UILanguageIndex));
    if (!trayIcon_ || !trayIcon_->ShowMessage(title, QString::fromStdU16String(notice)))
        client::ShowAlert(kClipboardAlert, notice, u"");
}

} // namespace typing
