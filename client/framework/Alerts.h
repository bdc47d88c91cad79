// Alerts: every error, warning, question and notice of a client program is a small modal
// dialog on one of the program's templates (AlertTemplates.h) in the interface language,
// titled with the program's display name, with the caller's two texts put in place of "^0"
// and "^1". ShowAlert returns the button that ended it.
//
// The dialog is shown by the installed presenter, else as a modal dialog (AlertDialogs.h);
// a test installs one that records what would be shown and answers with a button.
#pragma once

#include "client/framework/AlertTemplates.h"

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace client {

// Everything an alert shows, with its placeholders and caption filled in.
struct AlertContent {
    int templateId = 0;
    std::string templateName;
    AlertIcon icon = AlertIcon::Information;
    std::u16string caption;
    std::u16string text;
    std::vector<AlertButton> buttons;
    std::optional<AlertButton> checkBox;
};

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows the alert modally over `parent` (may be null); the identifier of the button that
    // ended it, or -1 when the dialog could not be made.
    virtual int Present(const AlertContent& content, QWidget* parent) = 0;
    // The same for an alert with a check box, whose state `checked` holds before and after.
    virtual int PresentWithCheckBox(const AlertContent& content, QWidget* parent, bool& /*checked*/)
    {
        return Present(content, parent);
    }
};

// Installs the presenter (null removes it); returns the previous one.
AlertPresenter* SetAlertPresenter(AlertPresenter* presenter);
// The installed presenter, or null.
AlertPresenter* GetAlertPresenter();

// ShowAlertEx over the application's main window.
int ShowAlert(int templateId, std::u16string_view first = {}, std::u16string_view second = {});

// 2 for template -1 without showing anything; -1 when the template or the dialog cannot be
// made; otherwise the button that ended the alert. Any other failure gives the warning beep
// and 2; no exception reaches the caller. The keyboard focus comes back where it was.
int ShowAlertEx(int templateId, QWidget* parent, std::u16string_view first, std::u16string_view second);

// The content of an alert on a template: the caption's "%s" replaced by the title (never
// used as a format), and in the text and in each button label the first "^0" replaced by
// `first`, then, in the result, the first "^1" by `second`.
AlertContent MakeAlertContent(int templateId, const AlertTemplate& alertTemplate, std::u16string_view title,
                              std::u16string_view first, std::u16string_view second);

// The text with every occurrence of the pattern replaced; a replacement that holds the
// pattern is not searched again.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement);

// Every "^0" by a0, then every "^1" by a1, "^2" by a2 and "^3" by a3.
std::u16string SubstituteMessageArgs(std::u16string_view text, std::u16string_view a0 = {},
                                     std::u16string_view a1 = {}, std::u16string_view a2 = {},
                                     std::u16string_view a3 = {});

// The warning sound of a failure that shows nothing else.
void WarningBeep();

} // namespace client
