/*
 * Shows the progress of running work and records a request to cancel it, which the work has to
 * poll for itself. CreateDialogWindow disables the chosen parent and builds the window;
 * DestroyDialogWindow hides it and enables the parent again. The range is kept in a field as well
 * as in the bar, so it can be set before the window is built.
 */
#include "editor/document/AnyProgressDialog.h"

#include "editor/document/EditorResources.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace editor {

namespace {

int BarMaximum(std::uint32_t range)
{
    // The bar takes an int, so a range above INT_MAX is capped instead of turning negative.
    return static_cast<int>(std::min<std::uint32_t>(range, INT_MAX));
}

void CentreText(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace

std::string FormatProgress(const std::string& format, long done, long total)
{
    std::string text = format;
    std::size_t from = 0;
    // The search resumes after the digits just inserted. "%ld of %ld" with 3 and 10 becomes "3 of
    // %ld", then "3 of 10". A format with fewer places ignores the remaining numbers.
    for (long number : {done, total}) {
        const std::size_t at = text.find("%ld", from);
        if (at == std::string::npos)
            break;
        const std::string digits = std::to_string(number);
        text.replace(at, 3, digits);
        from = at + digits.size();
    }
    return text;
}

AnyProgressDialog::AnyProgressDialog(std::string caption, std::string prompt, std::string progressFormat, bool noCancel)
    : ui::Dialog(EditorDialogTemplate(noCancel ? kProgressTemplateNoCancel : kProgressTemplate)),
      caption(std::move(caption)), prompt(std::move(prompt)), progressFormat(std::move(progressFormat))
{
}

AnyProgressDialog::~AnyProgressDialog()
{
    // Frees the parent even if the user of the dialog never closed it.
    DestroyDialogWindow();
}

bool AnyProgressDialog::CreateDialogWindow()
{
    if (parentToDisable)
        parentToDisable->setEnabled(false);
    created = Build();
    if (!created && parentToDisable)
        parentToDisable->setEnabled(true);
    return created;
}

void AnyProgressDialog::DestroyDialogWindow()
{
    // Makes a second call harmless, such as the destructor's after an explicit one.
    if (!created)
        return;
    created = false;
    hide();
    if (parentToDisable)
        parentToDisable->setEnabled(true);
}

bool AnyProgressDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(caption));
    SetDlgItemText(kProgressPrompt, QString::fromStdString(prompt));
    CentreText(GetDlgItem(kProgressPrompt));
    CentreText(GetDlgItem(kProgressText));
    if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kProgressBar))) {
        bar->setTextVisible(false);
        bar->setRange(0, BarMaximum(range));
    }
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void AnyProgressDialog::OnCancel()
{
    cancelled = true;
}

void AnyProgressDialog::SetRange(std::uint32_t upper)
{
    range = upper;
    // Without a bar only the field changes, and OnInitDialog applies it later.
    if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kProgressBar)))
        bar->setRange(0, BarMaximum(range));
}

void AnyProgressDialog::ShowProgress(long done, long total)
{
    SetDlgItemText(kProgressText, QString::fromStdString(FormatProgress(progressFormat, done, total)));
    // The total goes into the text only; the bar's scale comes from SetRange. With a maximum of
    // 100, a count of 120 shows as 100.
    if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kProgressBar)))
        bar->setValue(static_cast<int>(std::clamp<long>(done, 0, bar->maximum())));
}

} // namespace editor
