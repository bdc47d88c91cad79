#include "typing/AltWordListBox.h"

#include "typing/AltWordDialog.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

namespace typing {

AltWordListBox::AltWordListBox(AltWordDialog& dialog, QWidget* parent) : ListBox_Led(parent), dialog_(dialog)
{
    setItemDelegate(new ListBoxLedDelegate(*this, QMargins(10, 3, 0, 5), true));
    SetBackground(QApplication::palette("QMenu").color(QPalette::Window));
}

int AltWordListBox::VKeyToItem(int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        dialog_.CloseWithKey(key);
        return kKeyHandled;
    }
    const int answer = ListBox_Led::VKeyToItem(key);
    if (answer != kKeyDefault)
        return answer;
    // The dialog's own keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        dialog_.accept();
        return kKeyHandled;
    }
    if (key == Qt::Key_Escape) {
        dialog_.reject();
        return kKeyHandled;
    }
    return kKeyDefault;
}

void AltWordListBox::mousePressEvent(QMouseEvent* event)
{
    if (!viewport()->rect().contains(viewport()->mapFrom(this, event->position().toPoint()))) {
        dialog_.reject();
        return;
    }
    ListBox_Led::mousePressEvent(event);
}

void AltWordListBox::mouseReleaseEvent(QMouseEvent* event)
{
    ListBox_Led::mouseReleaseEvent(event);
    if (dialog_.isVisible())
        dialog_.accept();
}

} // namespace typing
