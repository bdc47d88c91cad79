// The wait cursor for as long as an object of this kind lives, when the program has a screen
// to show it on.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace editor {

class WaitCursorScope {
public:
    WaitCursorScope() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursorScope()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    bool shown_;
};

} // namespace editor
