/*
 * Turns an XML dialog template into Qt widgets and gives them access by numeric id. DoModal and
 * Create both go through Build, which fixes the font and the dialog unit, sizes the window, makes
 * the controls in template order and then calls OnInitDialog. AddControl enters controls in
 * controls_, the map behind the item functions, so these find nothing before Build has run. Button
 * clicks pass through OnButton, and the default OnOK and OnCancel finish in EndDialog, which
 * stores the code DoModal returns.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

namespace ui {

namespace {

// The fallback serves for a missing attribute and for text that is not wholly a number: "12" gives
// 12, "12px" gives `otherwise`.
int Number(const xml::Node& element, std::u16string_view name, int otherwise = 0)
{
    const auto value = element.Attribute(name);
    bool ok = false;
    const int number = value ? QString::fromStdU16String(*value).toInt(&ok) : 0;
    return ok ? number : otherwise;
}

QString Text(const xml::Node& element)
{
    return QString::fromStdU16String(element.Attribute(u"text").value_or(u""));
}

// Only a nonzero number sets a flag; "1" does, while "true" does not parse and reads as 0.
bool Flag(const xml::Node& element, std::u16string_view name)
{
    return Number(element, name) != 0;
}

} // namespace

Dialog::Dialog(unsigned templateId, QWidget* parent) : Dialog(LoadResource(ResourceSet::Dialog, templateId), parent) {}

// A node of another name is replaced by an empty one, so template_ alone tells whether there is
// something to build. The node is tested before its name is read.
Dialog::Dialog(const xml::Node& dialogTemplate, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate && dialogTemplate.Name() == u"dialog" ? dialogTemplate : xml::Node())
{
    // The caption is known before the controls are made: a property sheet names its tabs by it.
    if (template_)
        setWindowTitle(QString::fromStdU16String(template_.Attribute(u"caption").value_or(u"")));
}

bool Dialog::Build()
{
    // A second call returns true without making the controls again; without a template built_
    // stays false, and that is the failure the callers see.
    if (built_ || !template_) {
        return built_;
    }
    // Set before the controls and OnInitDialog, so a Build reached from inside them does not start
    // over.
    built_ = true;
    QFont font = this->font();
    if (const int points = Number(template_, u"font"); points > 0) {
        font.setPointSize(points);
        setFont(font);
    }
    const QFontMetrics metrics(font);
    const int sample = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width is the average over the 52 letters, rounded to the nearest pixel: a sample of 338
    // gives 338 / 26 = 13, and (13 + 1) / 2 = 7. It must be known before the first call of
    // DialogUnitsToPixels below.
    unit_ = QSize((sample / 26 + 1) / 2, metrics.height());
    setWindowTitle(QString::fromStdU16String(template_.Attribute(u"caption").value_or(u"")));
    const QPoint size = DialogUnitsToPixels({Number(template_, u"width"), Number(template_, u"height")});
    setFixedSize(size.x(), size.y());
    for (const xml::Node& element : template_.ChildNodes()) {
        if (element.Type() == xml::NodeType::Element) {
            AddControl(element);
        }
    }
    // A false result means the override has placed the focus itself, so it is left alone.
    if (OnInitDialog()) {
        for (const xml::Node& element : template_.ChildNodes()) {
            // Elements without an id read as -1, which controls_ never holds, so they are passed
            // over like the controls that take no focus.
            QWidget* control = GetDlgItem(Number(element, u"id", -1));
            if (control != nullptr && control->focusPolicy() != Qt::NoFocus && control->isEnabled()) {
                control->setFocus();
                break;
            }
        }
    }
    return true;
}

// A horizontal unit is a quarter of the average letter width and a vertical one an eighth of the
// font height. The product comes before the division to keep precision: with a unit_ of 7 by 16,
// 50 by 14 units give 350 / 4 = 87 and 224 / 8 = 28 pixels.
QPoint Dialog::DialogUnitsToPixels(QPoint units) const
{
    return {units.x() * unit_.width() / 4, units.y() * unit_.height() / 8};
}

void Dialog::AddControl(const xml::Node& element)
{
    const std::u16string kind = element.Name();
    const int id = Number(element, u"id", -1);
    QWidget* control = nullptr;
    if (kind == u"static") {
        // A static text wraps at its width, as a dialog's text control does.
        auto* label = new QLabel(Text(element), this);
        label->setWordWrap(true);
        control = label;
    } else if (kind == u"icon") {
        auto* label = new QLabel(this);
        label->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
        control = label;
    } else if (kind == u"button") {
        auto* button = new QPushButton(Text(element), this);
        button->setDefault(Flag(element, u"default"));
        // Qt makes push buttons in a dialog auto-default, which would let Enter press a focused
        // button the template did not mark as default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        control = button;
    } else if (kind == u"check") {
        auto* box = new QCheckBox(Text(element), this);
        box->setTristate(Flag(element, u"threestate"));
        control = box;
    } else if (kind == u"radio") {
        auto* radio = new QRadioButton(Text(element), this);
        // Qt's own exclusivity covers all radio buttons of one parent, and here the dialog is the
        // parent of every one. It is turned off so that the QButtonGroup decides which buttons
        // exclude each other.
        radio->setAutoExclusive(false);
        // The first radio button opens a group even without the flag; later ones join the latest
        // group until another flag appears.
        if (radioGroup_ == nullptr || Flag(element, u"group")) {
            radioGroup_ = new QButtonGroup(this);
        }
        radioGroup_->addButton(radio);
        control = radio;
    } else if (kind == u"group") {
        control = new QGroupBox(Text(element), this);
    } else if (kind == u"edit") {
        auto* edit = new QLineEdit(Text(element), this);
        edit->setReadOnly(Flag(element, u"readonly"));
        control = edit;
    } else if (kind == u"combo") {
        auto* combo = new QComboBox(this);
        combo->setEditable(!Flag(element, u"droplist"));
        control = combo;
    } else if (kind == u"list") {
        control = new QListWidget(this);
    } else if (kind == u"listview") {
        auto* view = new QTreeWidget(this);
        view->setRootIsDecorated(false);
        view->setEditTriggers(Flag(element, u"editlabels") ? QAbstractItemView::EditKeyPressed |
                                                                 QAbstractItemView::SelectedClicked
                                                           : QAbstractItemView::NoEditTriggers);
        control = view;
    } else if (kind == u"progress") {
        control = new QProgressBar(this);
    } else if (kind == u"hotkey") {
        control = new QKeySequenceEdit(this);
    } else {
        // An unknown kind makes no widget, and the rest of the template is still built.
        return;
    }
    const QPoint at = DialogUnitsToPixels({Number(element, u"x"), Number(element, u"y")});
    const QPoint size = DialogUnitsToPixels({Number(element, u"width"), Number(element, u"height")});
    control->setGeometry(at.x(), at.y(), size.x(), size.y());
    control->setEnabled(!Flag(element, u"disabled"));
    // Controls with id -1 are placed but cannot be looked up, so several may share it. For any
    // other repeated id the last control wins.
    if (id != -1) {
        control->setObjectName(QString::number(id));
        controls_[id] = control;
    }
}

void Dialog::OnButton(int id)
{
    if (id == IDOK) {
        RunGuarded([this] { OnOK(); });
    } else if (id == IDCANCEL) {
        RunGuarded([this] { OnCancel(); });
    } else {
        HandleOwn({static_cast<unsigned>(id), CommandRequest::Run, nullptr});
    }
}

int Dialog::DoModal()
{
    if (!Build()) {
        return -1;
    }
    // Preset so that a dialog that closes without EndDialog reports Cancel.
    endCode_ = IDCANCEL;
    exec();
    return endCode_;
}

bool Dialog::Create()
{
    if (!Build()) {
        return false;
    }
    show();
    return true;
}

void Dialog::EndDialog(int code)
{
    endCode_ = code;
    done(code);
}

bool Dialog::OnInitDialog()
{
    return true;
}

void Dialog::OnOK()
{
    EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Qt calls this for Escape and for the window's close button. Both take the path of the Cancel
// button, so an OnCancel override that does not end the dialog keeps it open.
void Dialog::reject()
{
    RunGuarded([this] { OnCancel(); });
}

bool Dialog::event(QEvent* event)
{
    return RunWindowHandler(*event, [&] { return QDialog::event(event); });
}

QWidget* Dialog::GetDlgItem(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// The dialog takes `replacement` in either case: when the id is unknown, it is deleted here, and
// the caller must not use it again.
bool Dialog::ReplaceControl(int id, QWidget* replacement)
{
    QWidget* old = GetDlgItem(id);
    if (old == nullptr) {
        delete replacement;
        return false;
    }
    replacement->setParent(this);
    replacement->setGeometry(old->geometry());
    replacement->setObjectName(old->objectName());
    // Changing a widget's parent hides it, so it has to be shown again.
    replacement->show();
    // Needs the old control still alive: the new one is put right after it in the tab order and
    // inherits its place once it is deleted.
    QWidget::setTabOrder(old, replacement);
    controls_[id] = replacement;
    delete old;
    return true;
}

QString Dialog::GetDlgItemText(int id) const
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

void Dialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // In a combo box that is not editable this selects the entry with that text and changes
        // nothing if there is none.
        combo->setCurrentText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

int Dialog::IsDlgButtonChecked(int id) const
{
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id))) {
        // The partial state is tested first because isChecked() is true for it as well.
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(id))) {
        return radio->isChecked() ? 1 : 0;
    }
    return -1;
}

void Dialog::CheckDlgButton(int id, int state)
{
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id))) {
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(id))) {
        radio->setChecked(state != 0);
    }
}

} // namespace ui
