// Message boxes in the class library's manner: a text, a caption, a type made of the button
// set, the icon and the default button, and the number of the button that closed it. The
// program's boxes carry its title (Application::DoMessageBox); tests and programs may put a
// hook in place of the box. The warning beep is here too.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned type = MB_OK;
    unsigned helpId = 0;
    QWidget* owner = nullptr;
};

// Answers a box in place of showing it; returns the button number.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
// Installs the hook (an empty one shows real boxes again); returns the one before.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows the box, modal to its owner (or to the application), and returns the number of the
// button that closed it; closing it otherwise answers Cancel where there is one, else the
// only button.
int ShowMessageBox(const MessageBoxRequest& request);

// A box with the program's title, through the application object's DoMessageBox when there
// is one: a text, or a string of the interface language by its number.
int AppMessageBox(const QString& text, unsigned type = MB_OK, unsigned helpId = 0);
int AppMessageBox(unsigned stringId, unsigned type = MB_OK, unsigned helpId = 0);

// The system's warning sound (the type selects nothing here).
void MessageBeep(unsigned type = MB_OK);
// Hears each beep in place of the sound; returns the hook before (an empty one sounds again).
using BeepHook = std::function<void(unsigned)>;
BeepHook SetBeepHook(BeepHook hook);

} // namespace ui
