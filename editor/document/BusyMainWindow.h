// The application's main window disabled, with the wait cursor shown, for the lifetime of
// the object: the foreground document operations that keep the interface repainting while
// they run.
#pragma once

class QWidget;

namespace editor {

class BusyMainWindow {
public:
    BusyMainWindow();
    ~BusyMainWindow();
    BusyMainWindow(const BusyMainWindow&) = delete;
    BusyMainWindow& operator=(const BusyMainWindow&) = delete;

private:
    QWidget* window_;
};

} // namespace editor
