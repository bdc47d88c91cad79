// The editor's one "Translation Engine Errors" tool window: a list of the errors that the
// engines report while they work for the editor and of the lines the editor adds itself.
// It shows itself whenever a line arrives; closing it hides and empties it.
#pragma once

#include "platform/base/Types.h"
#include "platform/com/Variant.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QListWidget;

namespace editor {

class ErrorLoggingWindow : public QWidget {
public:
    explicit ErrorLoggingWindow(QWidget* owner);

    // Appends the line and shows the window.
    void AddMessage(std::u16string_view text);
    // Drops warnings and information messages as the preferences say, then adds the
    // engine's message for the report.
    void LogEngineError(LONG severity, LONG errorCode, const VARIANT& arg1, const VARIANT& arg2, const VARIANT& arg3,
                        const VARIANT& arg4, BSTR summary);
    void Clear();
    const std::vector<std::u16string>& Lines() const { return lines_; }

    // Whether a report of the severity is listed under the current preferences.
    static bool ShouldList(LONG severity);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* list_;
    std::vector<std::u16string> lines_;
};

// The window, created on the first call (on the user-interface thread), owned by the
// application's main window when there is one.
ErrorLoggingWindow& GetErrorLoggingWindow();

} // namespace editor
