/*
 * Asks for a file name in one edit field and lets the owner rewrite it after each edit by the
 * user. OnInitDialog connects the field and runs OnNameChanged once, which also sets the state of
 * the OK button; OnOK then stores the name and ends the dialog.
 */
#include "client/engine/widgets/XQInputFileNameDialog.h"

#include "client/engine/widgets/ChooserResources.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace client {

namespace {

constexpr unsigned kTemplate = 219;
constexpr int IDC_FILE_NAME = 1150;

} // namespace

bool XQInputFileNameDialog::Owner::AdjustNewFileName(DWORD, std::u16string&) { return false; }
bool XQInputFileNameDialog::Owner::AdjustFileName(std::u16string&) { return false; }

XQInputFileNameDialog::XQInputFileNameDialog(Owner& owner, std::u16string caption, int maximumLength, DWORD kinds,
                                             QWidget* parent)
    : ui::Dialog(ChooserDialogTemplate(kTemplate), parent),
      owner_(owner),
      caption_(std::move(caption)),
      maximumLength_(maximumLength),
      kinds_(kinds)
{
}

bool XQInputFileNameDialog::OnInitDialog()
{
    if (!caption_.empty())
        setWindowTitle(QString::fromStdU16String(caption_));
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FILE_NAME))) {
        if (maximumLength_ >= 0)
            edit->setMaxLength(maximumLength_);
        // textEdited is not emitted for setText, so the rewrite in OnNameChanged does not call
        // itself again.
        connect(edit, &QLineEdit::textEdited, this, [this] { OnNameChanged(); });
    }
    // Without this first call the OK button would not match the initial text until the user typed.
    OnNameChanged();
    return ui::Dialog::OnInitDialog();
}

void XQInputFileNameDialog::OnOK()
{
    const std::u16string name = GetDlgItemText(IDC_FILE_NAME).toStdU16String();
    // Returning without EndDialog keeps the dialog open and FileName() unchanged.
    if (name.empty())
        return;
    fileName_ = name;
    EndDialog(ui::IDOK);
}

void XQInputFileNameDialog::OnNameChanged()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FILE_NAME));
    if (edit == nullptr)
        return;
    std::u16string name = edit->text().toStdU16String();
    // Both results are taken before the test, so a change by the first call cannot skip the
    // second, which sees the name already adjusted.
    const bool forKinds = owner_.AdjustNewFileName(kinds_, name);
    const bool general = owner_.AdjustFileName(name);
    if (forKinds || general) {
        // Read before setText, which drops the selection and moves the cursor; a start of -1 means
        // nothing was selected.
        const int start = edit->selectionStart();
        const int length = edit->selectionLength();
        const int cursor = edit->cursorPosition();
        edit->setText(QString::fromStdU16String(name));
        if (start >= 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(cursor);
    }
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(!edit->text().isEmpty());
}

} // namespace client
