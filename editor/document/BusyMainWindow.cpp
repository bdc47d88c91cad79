/*
 * Disables the main window and sets the wait cursor on construction, and undoes both on
 * destruction; without an application or main window, only the cursor changes.
 */
#include "editor/document/BusyMainWindow.h"

#include "client/framework/AppBase.h"

#include <QGuiApplication>
#include <QWidget>

namespace editor {

BusyMainWindow::BusyMainWindow()
{
    client::AppBase* app = client::AppBase::Instance();
    window_ = app != nullptr ? app->MainWindow() : nullptr;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (window_ != nullptr)
        window_->setEnabled(false);
}

BusyMainWindow::~BusyMainWindow()
{
    if (window_ != nullptr)
        window_->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace editor
