// The kinds of Qt events the layer tells apart: the user's input, and the event that runs
// an idle pass.
#pragma once

#include <QEvent>

namespace ui {

// Keys, mouse, wheel, touch, input method, context menu and shortcuts.
bool IsInputEvent(QEvent::Type type);

// The event the application object posts to itself to run an idle pass.
QEvent::Type IdlePassKind();

} // namespace ui
