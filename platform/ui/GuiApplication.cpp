#include "platform/ui/GuiApplication.h"

#include "platform/ui/Guard.h"

namespace ui {

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject* receiver, QEvent* event)
{
    if (receiver->isWidgetType() || receiver->isWindowType()) {
        return RunWindowHandler(*event, [&] { return QApplication::notify(receiver, event); });
    }
    bool handled = true;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace ui
