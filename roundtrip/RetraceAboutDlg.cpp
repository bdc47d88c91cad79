/*
 * Looks up the dialog template by number and language, then adjusts its icon and product line when
 * the dialog is initialised.
 */
#include "roundtrip/RetraceAboutDlg.h"

#include "platform/ui/Resources.h"

#include <QCoreApplication>
#include <QLabel>

namespace roundtrip {

// The one template is kept under the first interface language's name.
RetraceAboutDlg::RetraceAboutDlg(QWidget* parent)
    : Dialog(ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(kRetraceAboutTemplate, ui::kEnglish)),
             parent)
{
}

bool RetraceAboutDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_RETRACE_ABOUT_ICON));
    if (icon != nullptr && parentWidget() != nullptr && !parentWidget()->windowIcon().isNull())
        icon->setPixmap(parentWidget()->windowIcon().pixmap(32, 32));
    const QString version = QCoreApplication::applicationVersion();
    // The version is added to the label's present text, so version 1.2 turns "X" into "X (1.2)",
    // and a second run on the same dialog would add it again.
    if (GetDlgItem(IDC_RETRACE_ABOUT_PRODUCT_LINE) != nullptr && !version.isEmpty())
        SetDlgItemText(IDC_RETRACE_ABOUT_PRODUCT_LINE,
                       GetDlgItemText(IDC_RETRACE_ABOUT_PRODUCT_LINE) + QStringLiteral(" (") + version + u')');
    return true;
}

} // namespace roundtrip
