#include "typing/AltWordDialog.h"

#include "client/framework/FontPreferences.h"
#include "client/framework/WorkArea.h"
#include "common/services/StringConversion.h"
#include "platform/textkit/view/FontConversion.h"

#include <QMouseEvent>

#include <algorithm>

namespace typing {

namespace {

// The list's width before it knows its items: the template's 100 dialog units.
int TemplateWidth(const QFont& font)
{
    return 100 * QFontMetrics(font).averageCharWidth() / 4;
}

QFont FontOfPreference(const std::u16string& name)
{
    textkit::FontSpecification font;
    font.logFont = client::GetLogFontPreference(client::WideToNarrow(name));
    return textkit::ToQFont(font);
}

} // namespace

AltWordDialog::AltWordDialog(QWidget* window, std::vector<std::u16string> alternatives,
                             std::u16string currentWordText, std::u16string fontPreferenceName, int x, int y)
    : QDialog(window, Qt::Popup | Qt::FramelessWindowHint), list_(*this, this),
      fontPreferenceName_(std::move(fontPreferenceName)), alternatives_(std::move(alternatives)),
      currentWordText_(std::move(currentWordText)), x_(x), y_(y)
{
    setContentsMargins(kDialogFrame, kDialogFrame, kDialogFrame, kDialogFrame);
    list_.setObjectName("alternatives");
}

void AltWordDialog::OnInitDialog()
{
    if (initialised_)
        return;
    initialised_ = true;
    const QFont font = FontOfPreference(fontPreferenceName_);
    list_.resize(TemplateWidth(font), list_.height());
    list_.SetFont(font, true);
    list_.ClearItems();
    list_.AppendItems(-1, alternatives_);
    const Size ideal = list_.GetIdealSize();
    const Size outer{ideal.width + 2 * kDialogFrame, ideal.height + 2 * kDialogFrame};
    const client::RECT area = client::DesktopWorkArea();
    const Rectangle placed =
        PlaceInsideWorkArea(x_, y_, outer, {area.left, area.top, area.right - area.left, area.bottom - area.top});
    setGeometry(placed.left, placed.top, placed.width, placed.height);
    list_.setGeometry(kDialogFrame, kDialogFrame, ideal.width, ideal.height);
    const auto current = std::find(alternatives_.begin(), alternatives_.end(), currentWordText_);
    list_.SetCurSel(current == alternatives_.end() ? -1 : static_cast<int>(current - alternatives_.begin()));
    list_.setFocus();
}

void AltWordDialog::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

int AltWordDialog::DoModal()
{
    try {
        return exec();
    } catch (...) {
        return QDialog::Rejected;
    }
}

void AltWordDialog::accept()
{
    chosenIndex_ = list_.GetCurSel();
    QDialog::accept();
}

void AltWordDialog::CloseWithKey(int key)
{
    closingKey_ = key;
    accept();
}

void AltWordDialog::mousePressEvent(QMouseEvent* event)
{
    // A press outside the list (Qt hands a pop-up every press while it is up) cancels.
    if (!list_.geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace typing
