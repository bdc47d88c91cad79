/*
 * Drives the rename dialog from opening to result. The export time picks the template, the old
 * name is filled in as the starting text, and both every text change and OK put the typed text
 * through the same ValidateTyped check. Only OnOK stores a result, so NewName() stays empty until
 * a name was accepted.
 */
#include "styles/RenOptionStyleDlg.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/text/Conversion.h"
#include "platform/ui/MessageBox.h"
#include "styles/ExportTime.h"
#include "styles/StyleMap.h"
#include "styles/StyleResources.h"

#include <QLineEdit>

namespace styles {

namespace {

constexpr unsigned kPlainTemplate = 102;
constexpr unsigned kImportTemplate = 101;
constexpr int IDC_OLD_NAME = 1004;
constexpr int IDC_EXPORT_TIME = 1005;
constexpr int IDC_NEW_NAME = 1006;
constexpr int kInformationAlert = 302;

QString FromNarrow(std::string_view text)
{
    return QString::fromStdU16String(text::ToUtf16(text, 932));
}

} // namespace

RenOptionStyleDlg::RenOptionStyleDlg(const StyleNameCheck& check, std::string oldName, std::time_t exportTime,
                                     QWidget* parent)
    : ui::Dialog(StyleDialogTemplate(exportTime == 0 ? kPlainTemplate : kImportTemplate), parent),
      check_(check),
      oldName_(std::move(oldName)),
      exportTime_(exportTime)
{
}

bool RenOptionStyleDlg::OnInitDialog()
{
    setWindowTitle(client::UILanguageIndex == 0 ? QStringLiteral("Rename Translation Style")
                                                : QStringLiteral("新しい翻訳スタイル名の入力"));
    SetDlgItemText(IDC_OLD_NAME, FromNarrow(oldName_));
    if (exportTime_ != 0)
        SetDlgItemText(IDC_EXPORT_TIME, QString::fromStdU16String(FormatExportTime(exportTime_)));
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_NEW_NAME))) {
        // The limit is set before the text, so an old name longer than it is cut to fit.
        edit->setMaxLength(kMaxStyleNameLength);
        edit->setText(FromNarrow(oldName_));
        edit->selectAll();
        // Connected after setText, so filling in the old name does not fire it; the UpdateOK call
        // below sets the button's first state.
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    }
    UpdateOK();
    return true;
}

void RenOptionStyleDlg::OnOK()
{
    std::string name;
    std::u16string message;
    // Checked again here because this is where the converted name is kept and the reason for a
    // refusal is shown; a refusal returns without EndDialog, so the dialog stays open.
    if (!check_.ValidateTyped(GetDlgItemText(IDC_NEW_NAME).toStdU16String(), name, message)) {
        client::ShowAlertEx(kInformationAlert, this, message, {});
        return;
    }
    newName_ = std::move(name);
    EndDialog(ui::IDOK);
}

void RenOptionStyleDlg::UpdateOK()
{
    std::string name;
    std::u16string message;
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(check_.ValidateTyped(GetDlgItemText(IDC_NEW_NAME).toStdU16String(), name, message));
}

} // namespace styles
