/*
 * Carries a TermSettings through a modal dialog: SetValues stores a clamped copy, OnInitDialog
 * writes it to the controls, and OnOK reads the controls back into the same copy for Values. While
 * the dialog is open, a change of length re-applies the enabling rule and a change of count
 * re-decides OK. The Shape given to the constructor holds every difference between the two
 * dialogs, so the code branches on its fields and not on the class. SetValues has to come before
 * the dialog opens, since OnInitDialog fills the controls just once.
 */
#include "termextract/server/PropertyDialogs.h"

#include "termextract/server/TermExtractorResources.h"

#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace termextract {

namespace {

constexpr int kLengthList = 1073;
constexpr int kCountEdit = 1072;
constexpr int kAdjCheck = 1068;
constexpr int kUnknownCheck = 1069;
constexpr int kPrepositionCheck = 1070;
constexpr int kIngCheck = 1071;
constexpr int kPpCheck = 1074;
constexpr int kLearningCheck = 1075;

// The full-width digit of 1 to 9, as the length list shows it.
QString FullWidthDigit(int digit)
{
    // The full-width digits are consecutive code points, so 8 gives '８'; the sum is a digit only
    // for a single-digit length.
    return QString(QChar(static_cast<char16_t>(u'０' + digit)));
}

} // namespace

PropertyDialog::PropertyDialog(const Shape& shape)
    : ui::Dialog(TermExtractorDialogTemplate(shape.templateId)), shape_(shape)
{
}

void PropertyDialog::SetValues(const TermSettings& settings)
{
    settings_ = settings;
    // Keeps the row computed in OnInitDialog inside the list: with a longest length of 4, a stored
    // 12 becomes 4 and a 0 becomes 1.
    settings_.wordCount = std::clamp(settings.wordCount, 1, shape_.longest);
    settings_.freqCount = std::max(settings.freqCount, shape_.fewestOccurrences);
}

bool PropertyDialog::OnInitDialog()
{
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kLengthList));
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kCountEdit));
    if (list == nullptr || edit == nullptr)
        return true;
    // Longest first, so row r holds length longest - r: of eight lengths, 3 stands in row 5.
    // OnInitDialog, ApplyEnablingRule and OnOK all rely on this order.
    for (int length = shape_.longest; length >= 1; --length)
        list->addItem(FullWidthDigit(length));
    // The template's height is the dropped-down list's; the closed box is one line high.
    list->resize(list->width(), list->sizeHint().height());
    list->setCurrentIndex(shape_.longest - settings_.wordCount);
    CheckDlgButton(kAdjCheck, settings_.adj ? 1 : 0);
    CheckDlgButton(kUnknownCheck, settings_.unknown ? 1 : 0);
    CheckDlgButton(kPrepositionCheck, settings_.preposition ? 1 : 0);
    CheckDlgButton(kLearningCheck, settings_.learning ? 1 : 0);
    if (shape_.participles) {
        CheckDlgButton(kIngCheck, settings_.ing ? 1 : 0);
        CheckDlgButton(kPpCheck, settings_.pp ? 1 : 0);
    }
    // Digits only, as the count is typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (shape_.countDigits > 0)
        edit->setMaxLength(shape_.countDigits);
    edit->setText(QString::number(settings_.freqCount));
    // The signals are connected only afterwards, so the initial selection and count need these two
    // calls to set the switches and OK.
    ApplyEnablingRule(list->currentIndex());
    UpdateOk();
    connect(list, &QComboBox::currentIndexChanged, this, [this](int selection) { ApplyEnablingRule(selection); });
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    return true;
}

void PropertyDialog::ApplyEnablingRule(int selection)
{
    // An empty selection is reported as -1 and stands for no length.
    if (selection < 0 || selection >= shape_.longest)
        return;
    const int length = shape_.longest - selection;
    const auto enable = [this](int id, bool on) {
        if (QWidget* box = GetDlgItem(id))
            box->setEnabled(on);
    };
    // Disabling a box leaves its check mark alone, so OnOK still stores the switch as it was last
    // set.
    enable(kAdjCheck, length >= 2);
    enable(kPrepositionCheck, length >= 3);
    if (shape_.participles) {
        enable(kIngCheck, length >= 2);
        enable(kPpCheck, length >= 2);
    }
}

int PropertyDialog::CountInEdit() const
{
    // Empty text, or a number too large for int, fails to convert and counts as 0, which is below
    // the smallest count of either dialog and so disables OK.
    bool ok = false;
    const int count = GetDlgItemText(kCountEdit).toInt(&ok);
    return ok ? count : 0;
}

void PropertyDialog::UpdateOk()
{
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(CountInEdit() >= shape_.fewestOccurrences);
}

void PropertyDialog::OnOK()
{
    const auto* list = qobject_cast<QComboBox*>(GetDlgItem(kLengthList));
    settings_.wordCount = shape_.longest - (list != nullptr ? list->currentIndex() : 0);
    settings_.adj = IsDlgButtonChecked(kAdjCheck) == 1;
    settings_.unknown = IsDlgButtonChecked(kUnknownCheck) == 1;
    settings_.preposition = IsDlgButtonChecked(kPrepositionCheck) == 1;
    settings_.learning = IsDlgButtonChecked(kLearningCheck) == 1;
    if (shape_.participles) {
        settings_.ing = IsDlgButtonChecked(kIngCheck) == 1;
        settings_.pp = IsDlgButtonChecked(kPpCheck) == 1;
    }
    // The values are complete before the base class handles OK, so Values can be read once DoModal
    // has returned.
    settings_.freqCount = CountInEdit();
    ui::Dialog::OnOK();
}

CPropertyDialogFull::CPropertyDialogFull() : PropertyDialog({134, 8, 1, true, 0}) {}

// The three-digit limit lets counts run from 2 to 999.
CPropertyDialogVer1::CPropertyDialogVer1() : PropertyDialog({133, 4, 2, false, 3}) {}

} // namespace termextract
