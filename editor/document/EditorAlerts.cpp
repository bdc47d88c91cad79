/*
 * Shows warnings and file errors through one alert, with a beep as the fallback, and wakes the
 * application's idle processing when a main window exists.
 */
#include "editor/document/EditorAlerts.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"

namespace editor {

void ShowWarningMessage(std::u16string_view text)
{
    // A result of -1 is taken to mean that the alert did not appear; the beep then leaves the user
    // at least an audible sign.
    if (client::ShowAlert(304, text) == -1)
        ui::MessageBeep(ui::MB_ICONEXCLAMATION);
}

void ShowFileExceptionMessage(const ui::FileException& error)
{
    const bool japanese = client::UILanguageIndex != 0;
    if (error.cause == ui::FileException::sharingViolation)
        ShowWarningMessage(japanese ? u"ファイル共有違反です。" : u"Sharing violation exception.");
    else
        ShowWarningMessage(japanese ? u"特定できないファイルエラーが発生しました。" : u"Miscellaneous file exception.");
}

void NotifyMainFrameIdle()
{
    ui::Application* app = ui::Application::Instance();
    if (app != nullptr && app->MainWindow() != nullptr)
        app->KickIdle();
}

} // namespace editor
