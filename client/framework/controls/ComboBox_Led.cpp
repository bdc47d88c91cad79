#include "client/framework/controls/ComboBox_Led.h"

#include "common/services/StringConversion.h"
#include "client/framework/FontEnvironment.h"
#include "client/framework/FontPreferences.h"
#include "client/framework/controls/PopupMenuButton.h"
#include "common/prefs/UILanguage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace client {
namespace {

constexpr int kMeasureWidth = 1000000000;

// Widths and line heights of the text kit's layout in the list's font.
ComboBox_Led::Measures ListFontMeasures(PopupMenuButton& button)
{
    PopupListBox* list = &button.EnsureListWindow();
    return {[list](std::u16string_view text) {
                QRect rect(0, 0, kMeasureWidth, 0);
                list->BigListBox_Led::MeasureItemText(std::u16string(text), rect, false);
                return rect.width();
            },
            [list] {
                QRect rect(0, 0, kMeasureWidth, 0);
                return list->BigListBox_Led::MeasureItemText(u"W", rect, false);
            }};
}

} // namespace

ComboBoxTextField::ComboBoxTextField(ComboBox_Led& comboBox, PopupMenuButton& button)
    : EditText_Led_IME(true, &comboBox), comboBox_(comboBox), button_(button)
{
    SetScrollBarMode(ScrollBarMode::Never);
    SetTabMovesFocus(true);
}

void ComboBoxTextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        comboBox_.SetCurSelAndNotify(-2);
        return;
    }
    EditText_Led_IME::keyPressEvent(event);
}

void ComboBoxTextField::mousePressEvent(QMouseEvent* event)
{
    if (IsReadOnly() && event->button() == Qt::LeftButton) {
        button_.DropDown();
        return;
    }
    EditText_Led_IME::mousePressEvent(event);
}

ComboBox_Led::ComboBox_Led(QWidget* parent) : QWidget(parent)
{
    button_ = new PopupMenuButton(*this);
    textField_ = new ComboBoxTextField(*this, *button_);
    measures_ = ListFontMeasures(*button_);
    setFocusPolicy(Qt::ClickFocus);
    connect(textField_, &EditText_Led::enChange, this, &ComboBox_Led::TextFieldChanged);
}

ComboBox_Led::~ComboBox_Led() = default;

bool ComboBox_Led::Create(unsigned style, const QRect& rect, QWidget* parent, int id)
{
    style_ = style;
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    UpdateReadOnly();
    SetFontPreferenceName(UILanguage::GetName());
    return true;
}

std::u16string ComboBox_Led::GetText() const
{
    return textField_->GetText();
}

int ComboBox_Led::GetCount() const
{
    return button_->GetCount();
}

void ComboBox_Led::AddString(const std::string& item)
{
    button_->Items().push_back(NarrowToWideString(item));
}

std::u16string ComboBox_Led::GetItemText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return button_->Items()[static_cast<std::size_t>(index)];
}

void ComboBox_Led::SelectItem(int index)
{
    if (index == selectedIndex_)
        return;
    if (index >= GetCount())
        index = -1;
    if (index == -1) {
        textField_->SetText(u"");
        selectedIndex_ = -1;
    } else if (index == -2) {
        selectedIndex_ = -1;
    } else {
        const std::u16string text = GetItemText(index);
        textField_->SetText(text);
        selectedIndex_ = index;
        textField_->SetSelection(0, text.size());
    }
}

void ComboBox_Led::SetCurSelAndNotify(int index)
{
    if (index == selectedIndex_ && !notifyEvenWhenUnchanged_)
        return;
    SelectItem(index);
    emit cbnSelChange();
}

int ComboBox_Led::FindStringExact(int start, const std::u16string& text) const
{
    for (int index = std::max(start, 0); index < GetCount(); ++index)
        if (button_->Items()[static_cast<std::size_t>(index)] == text)
            return index;
    return -1;
}

void ComboBox_Led::TextFieldChanged()
{
    selectedIndex_ = FindStringExact(0, GetText());
    emit enChange();
}

void ComboBox_Led::SetFontPreferenceName(const std::string& name)
{
    textField_->SetFontPreferenceName(NarrowToWideString(name));
    textkit::FontSpecification font = textField_->GetDefaultFont();
    int points = FontPointSize(font.logFont);
    if (points > 8)
        points = 9;
    font.logFont.height = textkit::HeightOfPointSize(points, CurrentFontEnvironment().LogPixelsY());
    textField_->SetDefaultFont(font);
    button_->SetListFont(font.logFont);
}

QSize ComboBox_Led::ComputeIdealSize(int maximumWidth)
{
    int width = std::max(measures_.width(GetText()), 20);
    for (const std::u16string& item : button_->Items())
        width = std::max(width, measures_.width(item));
    width += 26;
    if (maximumWidth > 0 && maximumWidth < width)
        width = maximumWidth;
    return {width, height()};
}

QSize ComboBox_Led::SizeToContent(int maximumWidth)
{
    const QSize size = ComputeIdealSize(maximumWidth);
    if (size != this->size())
        resize(size);
    return size;
}

void ComboBox_Led::UpdateReadOnly()
{
    const bool readOnly = ((style_ & 3) != 0 && !editable_) || !isEnabled();
    if (readOnly != textField_->IsReadOnly())
        textField_->SetReadOnly(readOnly);
    textField_->viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    ApplyFieldColours();
}

// A read-only field of an enabled combo box is white, any field of a disabled one takes the
// colour of a scroll bar's track; an editable field keeps the window colour.
void ComboBox_Led::ApplyFieldColours()
{
    QPalette colours = palette();
    if (!isEnabled())
        colours.setColor(QPalette::Base, palette().color(QPalette::Button));
    else if (textField_->IsReadOnly())
        colours.setColor(QPalette::Base, Qt::white);
    textField_->setPalette(colours);
}

void ComboBox_Led::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateReadOnly();
    const QRect field(QPoint(2, 2), QPoint(width() - 18 - 1, 22 - 1));
    const QRect button(QPoint(width() - 18, 2), QPoint(width() - 2 - 1, 22 - 1));
    if (textField_->geometry() != field)
        textField_->setGeometry(field);
    if (button_->geometry() != button)
        button_->setGeometry(button);
}

void ComboBox_Led::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    const int left = 0;
    const int top = 0;
    const int right = width() - 1;
    const int bottom = height() - 1;
    const bool focused = hasFocus();
    painter.setPen(QColor(132, 130, 132));
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.setPen(focused ? QColor(0, 0, 255) : QColor(Qt::white));
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(left, bottom, right, bottom);
    painter.setPen(focused ? QColor(0, 0, 255) : QColor(Qt::black));
    painter.drawLine(left + 1, top + 1, right - 1, top + 1);
    painter.drawLine(left + 1, top + 1, left + 1, bottom - 1);
}

void ComboBox_Led::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ComboBox_Led::focusOutEvent(QFocusEvent* event)
{
    button_->EnsureListWindow().hide();
    update();
    QWidget::focusOutEvent(event);
}

void ComboBox_Led::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        update();
        UpdateReadOnly();
        button_->SetEnabledLook(isEnabled());
    }
    QWidget::changeEvent(event);
}

void ComboBox_Led::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        PopupListBox& list = button_->EnsureListWindow();
        if ((style_ & 3) != 0 && !list.isVisible()) {
            button_->DropDown();
            if (list.isVisible())
                QCoreApplication::sendEvent(&list, event);
        }
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace client
