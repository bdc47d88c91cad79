/*
 * Shows display names in a list but hands back the stored name behind the chosen row. OnInitDialog
 * fills the list from names_, and OnOK uses the current row as an index into names_, so the rows
 * must stand in that order. The selected name is empty before OK and also when the default style
 * is chosen; only the dialog's result tells the two apart.
 */
#include "styles/ChooseV3StyleDlg.h"

#include "platform/text/Conversion.h"
#include "platform/ui/MessageBox.h"
#include "styles/StyleMap.h"
#include "styles/StyleResources.h"

#include <QListWidget>

namespace styles {

namespace {

constexpr unsigned kTemplate = 217;
constexpr int IDC_STYLES = 1130;

} // namespace

ChooseV3StyleDlg::ChooseV3StyleDlg(std::vector<std::string> names, int languageIndex, QWidget* parent)
    : ui::Dialog(StyleDialogTemplate(kTemplate), parent), names_(std::move(names)), languageIndex_(languageIndex)
{
}

bool ChooseV3StyleDlg::OnInitDialog()
{
    setWindowTitle(languageIndex_ == 0 ? QStringLiteral("Import Ver.3.0 Translation Style")
                                       : QStringLiteral("Ver.3.0からのインポート"));
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_STYLES))) {
        for (const std::string& name : names_)
            list->addItem(QString::fromStdU16String(text::ToUtf16(StyleDisplayName(name, languageIndex_), 932)));
        if (!names_.empty())
            list->setCurrentRow(0);
    }
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(!names_.empty());
    return true;
}

void ChooseV3StyleDlg::OnOK()
{
    // Without names there is nothing to select, so the dialog stays open.
    if (names_.empty())
        return;
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_STYLES));
    // A missing list or a current row of -1 gives row 0, which exists because names_ is not empty
    // here.
    const int row = list == nullptr || list->currentRow() < 0 ? 0 : list->currentRow();
    selected_ = names_.at(static_cast<std::size_t>(row));
    EndDialog(ui::IDOK);
}

} // namespace styles
