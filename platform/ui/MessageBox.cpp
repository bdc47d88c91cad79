#include "platform/ui/MessageBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace ui {

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

struct Button {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<Button> ButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    if (Hook()) {
        return Hook()(request);
    }
    QMessageBox box(IconOf(request.type), request.caption, request.text, QMessageBox::NoButton,
                    request.owner != nullptr ? request.owner : QApplication::activeWindow());
    const std::vector<Button> buttons = ButtonsOf(request.type);
    for (const Button& button : buttons) {
        box.addButton(button.button);
    }
    const std::size_t defaultIndex = (request.type & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const Button& button : buttons) {
        if (button.button == chosen) {
            return button.id;
        }
    }
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
}

int AppMessageBox(const QString& text, unsigned type, unsigned helpId)
{
    if (Application* application = Application::Instance()) {
        return application->DoMessageBox(text, type, helpId);
    }
    return ShowMessageBox({text, QApplication::applicationDisplayName(), type, helpId});
}

int AppMessageBox(unsigned stringId, unsigned type, unsigned helpId)
{
    return AppMessageBox(LoadStringOrEmpty(stringId), type, helpId);
}

namespace {

BeepHook& InstalledBeepHook()
{
    static BeepHook hook;
    return hook;
}

} // namespace

BeepHook SetBeepHook(BeepHook hook)
{
    return std::exchange(InstalledBeepHook(), std::move(hook));
}

void MessageBeep(unsigned type)
{
    if (const BeepHook& hook = InstalledBeepHook())
        hook(type);
    else
        QApplication::beep();
}

} // namespace ui
