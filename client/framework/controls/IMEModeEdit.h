// Edit windows on Qt's line edit with an input-method mode: IMEModeEdit opens or closes the
// input method when it gets the focus, and IMEModeEditWithCommands also answers the
// standard edit commands.
#pragma once

#include "client/framework/controls/IMEControl.h"
#include "platform/ui/CommandTarget.h"

#include <QLineEdit>

namespace client {

class IMEModeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit IMEModeEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void SetIMEMode(IMEMode mode) { imeMode_ = mode; }
    IMEMode GetIMEMode() const { return imeMode_; }

protected:
    // Opens the input method for eIMEModeOn, closes it for eIMEModeOff, and leaves it for
    // any other mode, whether or not the field is editable.
    void focusInEvent(QFocusEvent* event) override;

private:
    IMEMode imeMode_ = eIMEModeNone;
};

class IMEModeEditWithCommands : public IMEModeEdit, public ui::CommandTarget {
    Q_OBJECT

public:
    explicit IMEModeEditWithCommands(QWidget* parent = nullptr);
};

} // namespace client
