/*
 * Shows an alert by template number and returns the answer. ShowAlertEx finds the template for the
 * current language, MakeAlertContent fills in the title and the arguments, and the installed
 * presenter, or the built-in dialog one, shows the result. The presenter pointer is state shared
 * by all callers and is therefore atomic. The text helpers at the end work without any of this.
 */
#include "client/framework/Alerts.h"

#include "client/framework/AlertDialogs.h"
#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <atomic>

namespace client {

namespace {

// Null stands for the built-in dialogs. The pointer is not owned: an installed presenter must
// outlive its use here.
std::atomic<AlertPresenter*> presenter{nullptr};

constexpr std::size_t kCaptionLimit = 1023;

// Without a match the text comes back unchanged; later matches stay as they are.
std::u16string ReplaceFirst(std::u16string text, std::u16string_view pattern, std::u16string_view replacement)
{
    const std::size_t found = text.find(pattern);
    if (found != std::u16string::npos)
        text.replace(found, pattern.size(), replacement);
    return text;
}

std::u16string FillPlaceholders(std::u16string_view text, std::u16string_view first, std::u16string_view second)
{
    return ReplaceFirst(ReplaceFirst(std::u16string(text), u"^0", first), u"^1", second);
}

// Prefers the product's display name and falls back to the internal name when that is missing or
// empty. Without application information the title is empty.
std::u16string AlertTitle()
{
    ApplicationInfo* info = ApplicationInfo::Global();
    if (info == nullptr)
        return {};
    const std::optional<std::u16string> product = info->GetProductDisplayName();
    if (product && !product->empty())
        return *product;
    return ApplicationInfo::InternalNameText(*info);
}

QWidget* MainWindow()
{
    AppBase* app = AppBase::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// Gives the keyboard focus back to the widget that had it, if it still exists.
class FocusKeeper {
public:
    FocusKeeper()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
            focus_ = QApplication::focusWidget();
    }
    ~FocusKeeper()
    {
        // The QPointer turns null when its widget is destroyed, for instance while the alert was
        // open.
        if (focus_)
            focus_->setFocus();
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> focus_;
};

} // namespace

AlertPresenter* SetAlertPresenter(AlertPresenter* newPresenter)
{
    // Returns the presenter that was installed before, so a caller can put it back later.
    return presenter.exchange(newPresenter);
}

AlertPresenter* GetAlertPresenter()
{
    return presenter.load();
}

int ShowAlert(int templateId, std::u16string_view first, std::u16string_view second)
{
    return ShowAlertEx(templateId, nullptr, first, second);
}

int ShowAlertEx(int templateId, QWidget* parent, std::u16string_view first, std::u16string_view second)
{
    // 2 is Cancel, the answer for template -1, which shows nothing, and for an alert that fails
    // with an exception.
    int result = 2;
    if (templateId == -1)
        return result;
    // Stands outside the try block, so the focus returns after the dialog has gone, on each way
    // out from here on.
    FocusKeeper focus;
    try {
        if (parent == nullptr)
            parent = MainWindow();
        const std::optional<AlertTemplate> alertTemplate = FindAlertTemplate(LocalizedDialogTemplateName(templateId));
        static DialogAlertPresenter dialogs;
        AlertPresenter* shown = presenter.load();
        if (shown == nullptr)
            shown = &dialogs;
        // An unknown template shows nothing and gives -1, not the 2 of a cancelled alert.
        if (!alertTemplate)
            return -1;
        result = shown->Present(MakeAlertContent(templateId, *alertTemplate, AlertTitle(), first, second), parent);
    } catch (...) {
        // The exception stops here: the user hears a beep, and the caller gets Cancel.
        WarningBeep();
    }
    return result;
}

AlertContent MakeAlertContent(int templateId, const AlertTemplate& alertTemplate, std::u16string_view title,
                              std::u16string_view first, std::u16string_view second)
{
    AlertContent content;
    content.templateId = templateId;
    content.templateName = LocalizedDialogTemplateName(templateId);
    content.icon = alertTemplate.icon;
    // The cut comes after the title is inserted, so the limit holds for the finished caption,
    // however long the title is.
    content.caption = ReplaceFirst(alertTemplate.caption, u"%s", title).substr(0, kCaptionLimit);
    content.text = FillPlaceholders(alertTemplate.text, first, second);
    for (const AlertButton& button : alertTemplate.buttons)
        content.buttons.push_back({button.id, FillPlaceholders(button.label, first, second), button.isDefault});
    // Copied as it stands; placeholders are filled in the text and the button labels only.
    content.checkBox = alertTemplate.checkBox;
    return content;
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement)
{
    // An empty pattern would match at every start without moving on, and the loop would never end.
    if (pattern.empty())
        return std::u16string(text);
    std::u16string result;
    std::size_t start = 0;
    // "a^0b^0" with "X" for "^0": the match at 1 gives "aX" and start 3, the match at 4 gives
    // "aXbX" and start 6, and the rest is empty. Inserted text is not searched again in the same
    // call.
    for (std::size_t found = text.find(pattern); found != std::u16string_view::npos;
         found = text.find(pattern, start)) {
        result.append(text.substr(start, found - start)).append(replacement);
        start = found + pattern.size();
    }
    return result.append(text.substr(start));
}

// Replaces every occurrence of "^0" to "^3", where an alert's own text has just the first "^0" and
// the first "^1" filled.
std::u16string SubstituteMessageArgs(std::u16string_view text, std::u16string_view a0, std::u16string_view a1,
                                     std::u16string_view a2, std::u16string_view a3)
{
    std::u16string result = ReplaceAll(text, u"^0", a0);
    result = ReplaceAll(result, u"^1", a1);
    result = ReplaceAll(result, u"^2", a2);
    return ReplaceAll(result, u"^3", a3);
}

void WarningBeep()
{
    // Without a QApplication the call stays silent, so it can also be used where there is no user
    // interface.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
}

} // namespace client
