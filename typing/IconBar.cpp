#include "typing/IconBar.h"

#include "typing/IMETransPrefFile.h"
#include "typing/TypistResources.h"
#include "typing/TypistTexts.h"

#include "common/prefs/UILanguage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace typing {

namespace {

constexpr unsigned kUnpinnedBitmap = 1017;
constexpr unsigned kPinnedBitmap = 1018;
constexpr unsigned kMenuBitmap = 1020;

QRect ToQRect(const Rectangle& r)
{
    return {r.left, r.top, r.width, r.height};
}

} // namespace

PushPinIcon::PushPinIcon(QWidget* frame, QWidget* parent)
    : ToolTipAwareBitmapButton(IconBarTipText(client::UILanguageIndex, IconBarTip::ePushPin), parent), frame_(frame),
      pinnedBitmap_(ProgramBitmap(kPinnedBitmap))
{
    LoadBitmaps(ProgramBitmap(kUnpinnedBitmap));
    setFocusPolicy(Qt::NoFocus);
}

void PushPinIcon::SetPinned(bool pinned)
{
    if (pinned == pinned_)
        return;
    pinned_ = pinned;
    IMETransPrefFile prefs;
    prefs.Set(kWindowPinned, pinned);
    if (!pinned && frame_ != nullptr) {
        const QRect place = frame_->frameGeometry();
        prefs.Set(kMainWindowTop, place.top());
        prefs.Set(kMainWindowLeft, place.left());
        prefs.Set(kMainWindowWidth, place.width());
    }
    update();
}

void PushPinIcon::ShowPinned(bool pinned)
{
    pinned_ = pinned;
    update();
}

const QPixmap& PushPinIcon::BitmapForState() const
{
    return pinned_ ? pinnedBitmap_ : normal_;
}

void PushPinIcon::Toggle()
{
    // The focus stays where it was: the pin takes none.
    SetPinned(!pinned_);
}

void PushPinIcon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        Toggle();
        event->accept();
        return;
    }
    ToolTipAwareBitmapButton::mousePressEvent(event);
}

void PushPinIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

MenuIcon::MenuIcon(QWidget* parent)
    : ToolTipAwareBitmapButton(IconBarTipText(client::UILanguageIndex, IconBarTip::eMenu), parent)
{
    LoadBitmaps(ProgramBitmap(kMenuBitmap));
    setFocusPolicy(Qt::NoFocus);
}

void MenuIcon::mousePressEvent(QMouseEvent* event)
{
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && onPressed) {
        onPressed(mapToGlobal(QPoint(0, 0)));
        event->accept();
        return;
    }
    ToolTipAwareBitmapButton::mousePressEvent(event);
}

IconBar::IconBar(QWidget* frame, client::TranslationEngineSuiteOwner& owner, QWidget* parent)
    : QWidget(parent), pushPin_(frame, this), menu_(this), pair_(this), style_(this)
{
    pair_.setToolTip(QString::fromStdU16String(IconBarTipText(client::UILanguageIndex, IconBarTip::eLanguagePair)));
    style_.setToolTip(QString::fromStdU16String(IconBarTipText(client::UILanguageIndex, IconBarTip::eStyle)));
    pair_.setFocusPolicy(Qt::NoFocus);
    style_.setFocusPolicy(Qt::NoFocus);
    pair_.SetOwner(&owner, true);
    try {
        style_.SetOwner(&owner, true);
    } catch (...) {
        // Without an installed engine the style button offers no styles until one is there.
    }
    pushPin_.SizeToContent();
    menu_.SizeToContent();
}

Size IconBar::Layout()
{
    const QSize bitmap = pushPin_.GetBitmapSize();
    const IconBarLayout layout = LayoutIconBar({std::max(0, bitmap.width()), std::max(0, bitmap.height())});
    pushPin_.setGeometry(ToQRect(layout.pushPin));
    pair_.setGeometry(ToQRect(layout.languagePair));
    style_.setGeometry(ToQRect(layout.style));
    pushPin_.show();
    pair_.show();
    style_.show();
    menu_.hide();
    setGeometry(ToQRect(layout.bar));
    return layout.reported;
}

void IconBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
}

} // namespace typing
