// How the editor tells the user of failures and asks its suppressible questions: warnings
// in alert 304, the file-exception messages, the confirmations that the user can switch
// off, and the wake-up of the main frame's idle processing.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class FileException;
}

namespace editor {

// The check box of every suppressible alert.
inline constexpr int kSuppressCheckBox = 1001;

// Shows the text in alert 304; beeps when the alert cannot be shown.
void ShowWarningMessage(std::u16string_view text);

// "Sharing violation exception." for a sharing violation, else "Miscellaneous file
// exception.", through ShowWarningMessage; in Japanese for every interface but English.
void ShowFileExceptionMessage(const ui::FileException& error);

// When the named yes/no preference of the editor's preference file (with the default) is
// set, asks with the confirming alert whose check box turns the question off and answers
// whether OK was chosen; else answers true without asking.
bool ShowAlertUnlessSuppressed(int templateId, int checkBoxId, const char* preference, bool defaultValue,
                               std::u16string_view first, std::u16string_view second);

// Asks for an idle pass of the application; callable from any thread; nothing without an
// application or a main window.
void NotifyMainFrameIdle();

} // namespace editor
