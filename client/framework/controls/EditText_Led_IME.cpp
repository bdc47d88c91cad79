/*
 * Opens or closes the input method by the control's mode when it gets the focus, and at once if
 * the mode changes while it has it.
 */
#include "client/framework/controls/EditText_Led_IME.h"

#include "platform/textkit/view/FontConversion.h"

namespace client {

EditText_Led_IME::EditText_Led_IME(bool singleLine, QWidget* parent) : EditText_Led(singleLine, parent) {}

void EditText_Led_IME::SetIMEMode(IMEMode mode)
{
    imeMode_ = mode;
    if (hasFocus())
        ApplyIMEMode();
}

void EditText_Led_IME::SetFontPreferenceName(const std::u16string& name)
{
    EditText_Led::SetFontPreferenceName(name);
    // Reads the default font that the base call has just set, so it must follow it.
    setFont(textkit::ToQFont(GetDefaultFont()));
    SetIMEMode(name == u"Japanese" ? eIMEModeOn : eIMEModeOff);
}

void EditText_Led_IME::focusInEvent(QFocusEvent* event)
{
    EditText_Led::focusInEvent(event);
    ApplyIMEMode();
}

void EditText_Led_IME::ApplyIMEMode()
{
    const bool editable = IsEditable();
    if (editable && imeMode_ == eIMEModeNone)
        return;
    if (editable && imeMode_ == eIMEModeOn)
        IMEControl::Instance().OpenIME(*this);
    else
        IMEControl::Instance().CloseIME(*this);
}

EditText_Led_Caption::EditText_Led_Caption(QWidget* parent) : EditText_Led_IME(true, parent)
{
    // The limit is applied when a font preference is looked up, so it has to be set before one is
    // chosen.
    SetMaximumFontPointSize(9);
    setEnabled(false);
}

} // namespace client
