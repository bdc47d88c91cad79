/*
 * Turns an alert's content into a modal Qt dialog and returns the identifier of the answer. The
 * presenter builds a RetitleAlertDlg and runs exec(); a click goes through OnButton to done(), and
 * Escape or closing goes through reject(), so exec() returns the number given to done(). The
 * position is worked out at the first show event, after the constructor has fixed the size, and
 * `placed_` keeps later shows from moving the dialog.
 */
#include "client/framework/AlertDialogs.h"

#include "client/framework/AppBase.h"
#include "client/engine/Rect.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace client {

namespace {

// These numbers become object names in text form, as the buttons' identifiers do, so a control can
// be found by its number.
constexpr int kIconControl = 666;
constexpr int kTextControl = 667;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNo = 7;

QStyle::StandardPixmap IconOf(AlertIcon icon)
{
    switch (icon) {
    case AlertIcon::Error: return QStyle::SP_MessageBoxCritical;
    case AlertIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case AlertIcon::Question: return QStyle::SP_MessageBoxQuestion;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case AlertIcon::Information: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The screen that shows the application's main window, or the primary screen.
QScreen* ReferenceScreen()
{
    if (AppBase* app = AppBase::Instance(); app != nullptr && app->MainWindow() != nullptr)
        return app->MainWindow()->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

AlertDlgs::AlertDlgs(const AlertContent& content, QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kIconControl));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(IconOf(content.icon), nullptr, this).pixmap(iconSize, iconSize));
    auto* text = new QLabel(QString::fromStdU16String(content.text), this);
    text->setObjectName(QString::number(kTextControl));
    text->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const AlertButton& button : content.buttons) {
        auto* push = new QPushButton(QString::fromStdU16String(button.label), this);
        push->setObjectName(QString::number(button.id));
        push->setDefault(button.isDefault);
        // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
        // would then take Enter from the alert's default button.
        push->setAutoDefault(button.isDefault);
        // The identifier is captured by value, because `button` refers into `content`, which need
        // not live as long as the connection.
        connect(push, &QPushButton::clicked, this, [this, id = button.id] { OnButton(id); });
        buttons->addWidget(push);
    }
    auto* body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // Must come after the layout is filled: OnCreate centres the dialog by the size set here.
    adjustSize();
}

// A button with another identifier, such as 6, leaves the dialog open.
void AlertDlgs::OnButton(int id)
{
    if (id == kOk || id == kCancel || id == kNo)
        done(id);
}

void AlertDlgs::reject()
{
    // QDialog's own reject() would end with 0, which is none of the alert's answers.
    done(kCancel);
}

void AlertDlgs::showEvent(QShowEvent* event)
{
    if (!placed_)
        OnCreate();
    QDialog::showEvent(event);
}

void AlertDlgs::OnCreate()
{
    // Set before the early return, so a dialog that finds no screen is not placed at a later show
    // either.
    placed_ = true;
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    // A hidden or minimized owner has no useful place on the screen, so the work area's centre is
    // taken instead.
    const bool overOwner = owner != nullptr && owner->isVisible() && !owner->isMinimized();
    QScreen* screen = overOwner ? owner->screen() : ReferenceScreen();
    if (screen == nullptr)
        return;
    const QRect work = screen->availableGeometry();
    const QPoint centre = overOwner ? owner->frameGeometry().center() : work.center();
    const QSize size = frameGeometry().size();
    // With the centre at (960, 520) and a size of 400 by 200, the rectangle runs from (760, 420)
    // to (1160, 620).
    RECT rect{centre.x() - size.width() / 2, centre.y() - size.height() / 2, 0, 0};
    rect.right = rect.left + size.width();
    rect.bottom = rect.top + size.height();
    // The far edges are computed as start plus width or height, because QRect::right() and
    // bottom() lie one pixel short of that.
    ClampRectToArea(rect, work.left(), work.top(), work.left() + work.width(), work.top() + work.height());
    move(rect.left, rect.top);
}

RetitleAlertDlg::RetitleAlertDlg(const AlertContent& content, QWidget* parent) : AlertDlgs(content, parent)
{
    setWindowTitle(QString::fromStdU16String(content.caption));
}

int DialogAlertPresenter::Present(const AlertContent& content, QWidget* parent)
{
    // Widgets need a QApplication. Without one, or with a plain QCoreApplication, nothing is shown
    // and -1 tells this apart from an answer.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return -1;
    RetitleAlertDlg dialog(content, parent);
    return dialog.exec();
}

} // namespace client
