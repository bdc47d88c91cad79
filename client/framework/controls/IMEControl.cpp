/*
 * Translates an open or close request into the window's hint that it prefers Latin input.
 */
#include "client/framework/controls/IMEControl.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace client {

IMEControl& IMEControl::Instance()
{
    static IMEControl instance;
    return instance;
}

void IMEControl::SendSetOpen(QWidget& window, unsigned code, unsigned flag)
{
    if (code != kSetOpen)
        return;
    Qt::InputMethodHints hints = window.inputMethodHints();
    hints.setFlag(Qt::ImhPreferLatin, flag == 0);
    window.setInputMethodHints(hints);
    // Without the focus the window's hints are not in use, so there is nothing to refresh.
    if (window.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints);
}

} // namespace client
