// Edit controls that set the input method when they get the focus: EditText_Led_IME opens
// or closes it by its mode (the font preference "Japanese" chooses opening), and
// EditText_Led_Caption is a disabled, single-line caption of at most 9 points.
#pragma once

#include "client/framework/controls/EditText_Led.h"
#include "client/framework/controls/IMEControl.h"

namespace client {

class EditText_Led_IME : public EditText_Led {
    Q_OBJECT

public:
    explicit EditText_Led_IME(bool singleLine, QWidget* parent = nullptr);

    // Applies the mode at once when the control has the focus.
    virtual void SetIMEMode(IMEMode mode);
    IMEMode GetIMEMode() const { return imeMode_; }
    // Also makes the preference's font the window's font, and chooses the mode: opening for
    // exactly "Japanese", closing for any other name.
    void SetFontPreferenceName(const std::u16string& name) override;
    using EditText_Led::SetFontPreferenceName;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // Opens the input method for eIMEModeOn and leaves it for eIMEModeNone in an editable
    // control; closes it otherwise.
    void ApplyIMEMode();

    IMEMode imeMode_ = eIMEModeNone;
};

class EditText_Led_Caption : public EditText_Led_IME {
    Q_OBJECT

public:
    explicit EditText_Led_Caption(QWidget* parent = nullptr);
};

} // namespace client
