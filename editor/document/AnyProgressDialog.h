// The editor's small modeless progress dialog: a prompt, a bar, a line of progress text and
// (in one of its two templates) a Cancel button that only marks the work as cancelled. Its
// user creates it hidden, shows it, updates it while the work runs and destroys it at the end.
#pragma once

#include "platform/ui/Dialog.h"

#include <QPointer>

#include <cstdint>
#include <string>

namespace editor {

inline constexpr unsigned kProgressTemplate = 8700;
inline constexpr unsigned kProgressTemplateNoCancel = 8710;
inline constexpr int kProgressPrompt = 8701;
inline constexpr int kProgressBar = 8702;
inline constexpr int kProgressText = 8703;

class AnyProgressDialog : public ui::Dialog {
public:
    // `progressFormat` holds two "%ld", the numbers done and in all. `noCancel` takes the
    // template whose Cancel button lies outside the dialog.
    AnyProgressDialog(std::string caption, std::string prompt, std::string progressFormat, bool noCancel = false);
    ~AnyProgressDialog() override;

    // A window set here is disabled while the dialog window exists.
    void SetParentToDisable(QWidget* window) { parentToDisable = window; }
    // Creates the window, hidden; false when the template is missing (and the window to
    // disable is enabled again).
    bool CreateDialogWindow();
    void DestroyDialogWindow();

    bool OnInitDialog() override;
    // Marks the work as cancelled; the dialog stays open.
    void OnCancel() override;

    // The bar's upper bound (100 at first).
    void SetRange(std::uint32_t upper);
    // The progress text of the format and the bar's position.
    void ShowProgress(long done, long total);
    bool IsCancelled() const { return cancelled; }

private:
    QPointer<QWidget> parentToDisable;
    std::string caption;
    std::string prompt;
    std::string progressFormat;
    std::uint32_t range = 100;
    bool cancelled = false;
    bool created = false;
};

// The format with its first two "%ld" replaced by the numbers, without printf.
std::string FormatProgress(const std::string& format, long done, long total);

} // namespace editor
