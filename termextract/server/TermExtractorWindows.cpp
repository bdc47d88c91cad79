/*
 * Runs the settings dialogs and makes the progress window, in both cases only after checking that
 * the caller is on the GUI thread, where widgets must be created. The progress window may then be
 * used and released from other threads, because each change, and if need be the deletion, is
 * passed to the dialog's own thread.
 */
#include "termextract/server/TermExtractorWindows.h"

#include "termextract/server/FrequencyProgressDialog.h"
#include "termextract/server/PropertyDialogs.h"

#include <QApplication>
#include <QThread>

#include <memory>

namespace termextract {

namespace {

// Whether a QApplication runs with the calling thread as its GUI thread.
bool OnGuiThread()
{
    // Without an application the cast gives null and the thread is not asked for; a
    // QCoreApplication that is no QApplication is refused too, as it cannot show widgets.
    const QCoreApplication* application = QCoreApplication::instance();
    return qobject_cast<const QApplication*>(application) != nullptr && QThread::currentThread() == application->thread();
}

// The progress dialog behind the interface the run's threads use: every change is queued to
// the dialog's thread, and a change still queued when the dialog goes is dropped with it.
class QueuedProgressWindow final : public ProgressWindow {
public:
    // cancelRequest is a member of the base class, so it exists before the dialog receives it.
    QueuedProgressWindow() : dialog_(new CFrequencyProgressDialog(cancelRequest)) {}

    ~QueuedProgressWindow() override
    {
        // The last shared owner may let go on any thread, but a widget may be deleted only on its
        // own; elsewhere the deletion is left to that thread's event loop.
        if (QThread::currentThread() == dialog_->thread())
            delete dialog_;
        else
            dialog_->deleteLater();
    }

    bool HasTemplate() const { return dialog_->HasTemplate(); }

    void QueueShow(bool show) override
    {
        Queue([show](CFrequencyProgressDialog& dialog) { dialog.setVisible(show); });
    }

    void QueueReset() override
    {
        Queue([](CFrequencyProgressDialog& dialog) { dialog.ResetProgress(); });
    }

    void QueueUpdate(int phase, int step, int total) override
    {
        Queue([phase, step, total](CFrequencyProgressDialog& dialog) { dialog.UpdateProgress(phase, step, total); });
    }

private:
    template <class Change>
    void Queue(Change change)
    {
        // The queued call captures the dialog and not `this`, since it may run after this object
        // is gone.
        CFrequencyProgressDialog* dialog = dialog_;
        QMetaObject::invokeMethod(dialog, [dialog, change] { change(*dialog); }, Qt::QueuedConnection);
    }

    CFrequencyProgressDialog* dialog_;
};

template <class Dialog>
int RunDialog(TermSettings& settings)
{
    Dialog dialog;
    // Without a template the dialog is not run and `settings` stays as it was, as it does for any
    // end code but 1.
    if (!dialog.HasTemplate())
        return -1;
    dialog.SetValues(settings);
    const int code = dialog.DoModal();
    if (code == 1)
        settings = dialog.Values();
    return code;
}

} // namespace

int RunSettingsDialog(SettingsDialogKind kind, TermSettings& settings)
{
    if (!OnGuiThread())
        return -1;
    return kind == SettingsDialogKind::Full ? RunDialog<CPropertyDialogFull>(settings)
                                            : RunDialog<CPropertyDialogVer1>(settings);
}

std::shared_ptr<ProgressWindow> MakeProgressWindow()
{
    if (!OnGuiThread())
        return nullptr;
    auto window = std::make_shared<QueuedProgressWindow>();
    if (!window->HasTemplate())
        return nullptr;
    return window;
}

} // namespace termextract
