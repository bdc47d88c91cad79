// The dialogs that show alerts: AlertDlgs lays out an alert's icon (control 666), text
// (control 667) and buttons, each button ending the dialog with its identifier when that is
// OK (1), Cancel (2) or No (7); RetitleAlertDlg adds the caption. Every alert is centred as
// it is created: over its owner when the owner shows, else in the work area of the screen of
// the application's main window, and moved inside that work area.
#pragma once

#include "client/framework/Alerts.h"

#include <QDialog>

namespace client {

class AlertDlgs : public QDialog {
public:
    AlertDlgs(const AlertContent& content, QWidget* parent);

    // Ends the dialog as the button with `id` does; other identifiers do nothing.
    void OnButton(int id);

protected:
    // Places the dialog before it is first shown.
    void OnCreate();
    void showEvent(QShowEvent* event) override;
    // Escape and closing the window answer as Cancel.
    void reject() override;

private:
    bool placed_ = false;
};

class RetitleAlertDlg : public AlertDlgs {
public:
    RetitleAlertDlg(const AlertContent& content, QWidget* parent);
};

// Shows alerts as modal RetitleAlertDlg dialogs; the framework's presenter when none is
// installed.
class DialogAlertPresenter : public AlertPresenter {
public:
    int Present(const AlertContent& content, QWidget* parent) override;
};

} // namespace client
