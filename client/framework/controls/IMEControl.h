// Opening and closing the input method of a window. Qt offers no switch of its own, so
// opening clears the window's hint that it prefers Latin input and closing sets it; where
// the input-method framework ignores hints, nothing happens.
#pragma once

class QWidget;

namespace client {

// What an edit control does with the input method when it gets the focus.
enum IMEMode : int { eIMEModeNone = 0, eIMEModeOn = 1, eIMEModeOff = 2 };

class IMEControl {
public:
    // The input method's function code that opens or closes it.
    static constexpr unsigned kSetOpen = 4;

    static IMEControl& Instance();

    // Carries out the function code with its flag on the window; codes other than
    // kSetOpen do nothing.
    void SendSetOpen(QWidget& window, unsigned code, unsigned flag);
    void OpenIME(QWidget& window) { SendSetOpen(window, kSetOpen, 1); }
    void CloseIME(QWidget& window) { SendSetOpen(window, kSetOpen, 0); }

private:
    IMEControl() = default;
};

} // namespace client
