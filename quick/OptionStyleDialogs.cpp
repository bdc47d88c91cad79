#include "quick/OptionStyleDialogs.h"

#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/framework/Alerts.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "platform/ui/MessageBox.h"
#include "quick/ConfigureEnginesPage.h"
#include "quick/OptionsPageControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace quick {

namespace {

constexpr int IDC_OLD_NAME = 1120;
constexpr int IDC_RENAMED = 1121;
constexpr int kMaxStyleName = 32;
constexpr int kInformationAlert = 302;

QString Wide(const std::string& narrow)
{
    return QString::fromStdU16String(client::NarrowToWideString(narrow));
}

std::string Narrow(const QString& text)
{
    return client::WideToNarrow(text.toStdU16String());
}

// The caption: the pair's short form before the template's caption.
void PrefixCaption(QDialog& dialog, const std::string& pair)
{
    dialog.setWindowTitle(Wide(client::PairShortForm(pair)) + dialog.windowTitle());
}

// Keeps OK enabled exactly while `acceptable` holds for the edit's text.
void FollowEdit(ui::Dialog& dialog, int editId, std::function<bool(const QString&)> acceptable)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(editId));
    QWidget* ok = dialog.GetDlgItem(ui::IDOK);
    if (edit == nullptr || ok == nullptr)
        return;
    edit->setMaxLength(kMaxStyleName);
    const auto update = [edit, ok, acceptable] { ok->setEnabled(acceptable(edit->text())); };
    QObject::connect(edit, &QLineEdit::textChanged, ok, update);
    update();
}

// Whether the page accepts the name; a refusal is shown over the dialog.
bool PageAccepts(ConfigureEnginesPage& page, QWidget* dialog, const std::string& name)
{
    const std::optional<std::u16string> refusal = page.ValidateNewStyleName(name);
    if (!refusal)
        return true;
    client::ShowAlertEx(kInformationAlert, dialog, *refusal, {});
    return false;
}

} // namespace

RenOptionStyleDlg::RenOptionStyleDlg(ConfigureEnginesPage& page, std::string pair, std::string oldName, QWidget* parent)
    : ui::Dialog(OptionsDialogTemplate(216), parent), page_(page), pair_(std::move(pair)), oldName_(std::move(oldName))
{
}

bool RenOptionStyleDlg::OnInitDialog()
{
    PrefixCaption(*this, pair_);
    SetDlgItemText(IDC_OLD_NAME, Wide(oldName_));
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_RENAMED))) {
        edit->setText(Wide(oldName_));
        edit->selectAll();
    }
    const std::string oldName = oldName_;
    FollowEdit(*this, IDC_RENAMED, [oldName](const QString& text) {
        return !text.isEmpty() && !client::StringsEqualNoCase(Narrow(text), oldName);
    });
    return ui::Dialog::OnInitDialog();
}

void RenOptionStyleDlg::OnOK()
{
    const std::string name = Narrow(GetDlgItemText(IDC_RENAMED));
    if (name.empty() || client::StringsEqualNoCase(name, oldName_) || !PageAccepts(page_, this, name))
        return;
    newName_ = name;
    EndDialog(ui::IDOK);
}

} // namespace quick
