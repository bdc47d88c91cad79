// The main window as a watcher of the clipboard: while the source comes from the clipboard,
// each text another program copies becomes the source and is translated at the next idle
// pass. Copies made in the window's own panes are skipped.
#include "quick/MainWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWindow.h"

namespace quick {

void MainWindow::WatchClipboard(bool on)
{
    if (on == static_cast<bool>(clipboardWatcher_))
        return;
    if (!on) {
        clipboardWatcher_.reset();
        return;
    }
    clipboardWatcher_ = std::make_unique<ui::ClipboardWatcher>();
    QObject::connect(clipboardWatcher_.get(), &ui::ClipboardWatcher::Changed,
                     [this](bool own) { OnClipboardChange(own); });
}

void MainWindow::NotePaneCopy()
{
    if (GetSrcFromClipboard())
        skipNextClipboardChange_ = true;
}

std::u16string MainWindow::ReadClipboardText()
{
    const std::optional<QString> text = ui::ReadClipboardText();
    if (!text)
        return {};
    std::u16string whole = text->toStdU16String();
    whole.resize(std::min(whole.size(), whole.find(u'\0')));
    return whole;
}

void MainWindow::OnClipboardChange(bool own)
{
    if (std::exchange(skipNextClipboardChange_, false) || own)
        return;
    const std::u16string text = ReadClipboardText();
    if (text.empty())
        return;
    StopTranslation();
    SetSourceText(text);
    if (standAlone_ && Frame() != nullptr && ProgramPreferences()->Get(kBringAppToFront)) {
        Frame()->ShowWindow(ui::SW_SHOWNORMAL);
        Frame()->raise();
        Frame()->activateWindow();
    }
    if (ui::Application* application = ui::Application::Instance())
        application->KickIdle();
}

} // namespace quick
