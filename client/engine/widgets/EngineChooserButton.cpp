/*
 * Shows the current language pair and lets the user change it from a menu built anew for each
 * press. The chosen command returns through OnCmdMsg, which turns its number into an index for
 * ChooseIndex. The menu numbers its entries by their place in the pair list, so menu and button
 * must work from the same list.
 */
#include "client/engine/widgets/EngineChooserButton.h"

#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/ChooserCommands.h"
#include "client/engine/widgets/EngineChooserMenu.h"

#include <QMouseEvent>
#include <QPainter>

namespace client {

namespace {

// From this many pairs on the menu groups them by source language.
constexpr std::size_t kGroupedMenuPairs = 5;

} // namespace

EngineChooserButton::EngineChooserButton(QWidget* parent) : QAbstractButton(parent) {}

void EngineChooserButton::AdjustSize()
{
    const QPixmap bitmap = LoadChooserBitmap(GetPairBitmapName(current_));
    // A pair without a picture is drawn as text and leaves the height alone.
    if (!bitmap.isNull()) {
        setGeometry(x(), y(), width(), bitmap.height());
    }
}

void EngineChooserButton::ShowMenu()
{
    // The menu lives until this method returns, so the chosen command has run before it is
    // destroyed.
    std::unique_ptr<QMenu> menu = CreateMenu();
    RunChosenMenuCommand(*menu, mapToGlobal(rect().bottomLeft()), *this);
}

void EngineChooserButton::UpdateDisplay()
{
    update();
    AdjustSize();
}

std::unique_ptr<QMenu> EngineChooserButton::CreateMenu()
{
    if (pairs_.size() >= kGroupedMenuPairs) {
        auto menu = std::make_unique<EngineChooserMenuClass>(this);
        menu->SetOwner(owner_, false);
        return menu;
    }
    auto menu = std::make_unique<EngineChooserMenu>(this);
    menu->SetOwner(owner_, false);
    return menu;
}

bool EngineChooserButton::OnCmdMsg(const ui::CommandRequest& request)
{
    // Command 1236 chooses index 2; a request the range does not take goes on to the base class.
    return HandleCommandRange(request, kFirstChooserEntry, kLastChooserEntry, [this](int index) { ChooseIndex(index); })
        || CommandTarget::OnCmdMsg(request);
}

void EngineChooserButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap bitmap = LoadChooserBitmap(GetPairBitmapName(current_));
    if (!bitmap.isNull()) {
        painter.drawPixmap(0, 0, bitmap);
        return;
    }
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FromNarrow(GetPairDisplayText()));
}

void EngineChooserButton::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so a mouse press opens the menu without the button going
    // down or emitting clicked().
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        ShowMenu();
    }
}

} // namespace client
