/*
 * Asks whether an imported file should overwrite the one already there or be saved under a new
 * name. The importer supplies the rules for the name: its length limit, its normal form and the
 * final check. UseNewName and OnNewNameChanged keep the OK button in step with the choice, and
 * OnOK records the answer in overwrite_ and newName_.
 */
#include "styles/OverwriteOrNewDialog.h"

#include "client/framework/Alerts.h"
#include "platform/ui/MessageBox.h"
#include "styles/StyleResources.h"
#include "styles/UserDataKinds.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace styles {

namespace {

constexpr unsigned kTemplate = 103;
constexpr int IDC_FILE = 1007;
constexpr int IDC_NEW_NAME = 1008;
constexpr int IDC_OVERWRITE = 1009;
constexpr int IDC_SAVE_AS_NEW = 1010;
constexpr int kInformationAlert = 302;

} // namespace

OverwriteOrNewDialog::OverwriteOrNewDialog(const StyleImporter& importer, DWORD kind, std::u16string displayName,
                                           QWidget* parent)
    : ui::Dialog(StyleDialogTemplate(kTemplate), parent), importer_(importer), kind_(kind),
      displayName_(std::move(displayName))
{
}

bool OverwriteOrNewDialog::OnInitDialog()
{
    const bool english = importer_.LanguageIndex() == 0;
    SetDlgItemText(IDC_FILE, QString::fromStdU16String(KindDisplayName(kind_, importer_.LanguageIndex()) +
                                                       (english ? u"[ " : u"［ ") + displayName_ +
                                                       (english ? u" ]" : u" ］")));
    CheckDlgButton(IDC_OVERWRITE, 1);
    CheckDlgButton(IDC_SAVE_AS_NEW, 0);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_NEW_NAME))) {
        edit->clear();
        edit->setEnabled(false);
        // A limit of 0 or less leaves the edit's own maximum length in place.
        if (const int limit = importer_.GetNewNameLimit(kind_); limit > 0)
            edit->setMaxLength(limit);
        connect(edit, &QLineEdit::textChanged, this, [this] { OnNewNameChanged(); });
    }
    for (int id : {IDC_OVERWRITE, IDC_SAVE_AS_NEW}) {
        // Qt sends clicked for the user's clicks and not for a state set by code, so the
        // CheckDlgButton calls in UseNewName do not come back here.
        if (auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            connect(radio, &QAbstractButton::clicked, this, [this, id] { UseNewName(id == IDC_SAVE_AS_NEW); });
    }
    return true;
}

void OverwriteOrNewDialog::UseNewName(bool useNewName)
{
    CheckDlgButton(IDC_OVERWRITE, useNewName ? 0 : 1);
    CheckDlgButton(IDC_SAVE_AS_NEW, useNewName ? 1 : 0);
    if (QWidget* edit = GetDlgItem(IDC_NEW_NAME))
        edit->setEnabled(useNewName);
    // Overwriting needs no name, so OK is enabled at once; for a new name it depends on the text.
    if (useNewName)
        OnNewNameChanged();
    else if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(true);
}

void OverwriteOrNewDialog::OnNewNameChanged()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_NEW_NAME));
    if (edit == nullptr || IsDlgButtonChecked(IDC_SAVE_AS_NEW) == 0)
        return;
    std::u16string name = edit->text().toStdU16String();
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(!name.empty());
    if (!name.empty() && importer_.NormalizeNewName(kind_, name)) {
        // setText moves the cursor to the end, so the cursor and the selection are noted first and
        // put back. It also sends textChanged, which runs this method again on the normalized
        // name.
        const int cursor = edit->cursorPosition();
        const int start = edit->selectionStart();
        const int length = edit->selectionLength();
        edit->setText(QString::fromStdU16String(name));
        if (length > 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(cursor);
    }
}

void OverwriteOrNewDialog::OnOK()
{
    overwrite_ = IsDlgButtonChecked(IDC_OVERWRITE) != 0;
    if (!overwrite_) {
        newName_ = GetDlgItemText(IDC_NEW_NAME).toStdU16String();
        std::u16string message;
        // A refused name shows the reason and leaves the dialog open for another try.
        if (!importer_.ValidateNewName(kind_, newName_, message)) {
            client::ShowAlertEx(kInformationAlert, parentWidget(), message, {});
            return;
        }
    }
    EndDialog(ui::IDOK);
}

} // namespace styles
