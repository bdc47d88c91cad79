/*
 * Collects error lines in a tool window that appears with each new line and is emptied when
 * closed. Reports given to LogEngineError pass ShouldList first, whereas AddMessage lists its text
 * unconditionally. The strings in lines_ and the rows of list_ are added and cleared together, so
 * they match in number and order.
 */
#include "editor/document/ErrorLoggingWindow.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/framework/EngineErrorTexts.h"
#include "client/framework/AppBase.h"
#include "common/prefs/UILanguage.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace editor {

namespace {

// The flag starts as true, the default handed to the preference read.
bool ReadFlag(const char* name)
{
    bool value = true;
    TranslatorAssistantPrefFile().ReadBool(name, value);
    return value;
}

} // namespace

ErrorLoggingWindow::ErrorLoggingWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      list_(new QListWidget(this))
{
    setWindowTitle(client::UILanguageIndex == 1 ? QStringLiteral("翻訳エンジンエラー")
                                                : QStringLiteral("Translation Engine Errors"));
    list_->setObjectName(QStringLiteral("666"));
    list_->setSortingEnabled(false);
    // Every line is one row of text: the list lays out a long report without measuring each
    // line again whenever one more arrives.
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    setGeometry(20, 20, 500, 100);
}

void ErrorLoggingWindow::AddMessage(std::u16string_view text)
{
    lines_.emplace_back(text);
    list_->addItem(QString::fromStdU16String(lines_.back()));
    show();
}

// Severity 1 is never listed and 3 or more always is. Severity 2 needs ShowWarningsToo; severity 0
// needs both flags, so switching warnings off hides information messages too. The preferences are
// read anew for each report, so a change takes effect at once.
bool ErrorLoggingWindow::ShouldList(LONG severity)
{
    if (severity == 1)
        return false;
    if (severity < 3 && !ReadFlag("ShowWarningsToo"))
        return false;
    return severity >= 2 || ReadFlag("ShowInformationMessagesToo");
}

void ErrorLoggingWindow::LogEngineError(LONG severity, LONG errorCode, const VARIANT& arg1, const VARIANT& arg2,
                                        const VARIANT& arg3, const VARIANT& arg4, BSTR summary)
{
    if (ShouldList(severity))
        AddMessage(client::EngineErrorMessage(severity, errorCode, arg1, arg2, arg3, arg4, summary));
}

void ErrorLoggingWindow::Clear()
{
    lines_.clear();
    list_->clear();
}

void ErrorLoggingWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the widget alive, because GetErrorLoggingWindow hands out the same
    // object for the rest of the run. The next line shows it again, with an empty list.
    event->ignore();
    hide();
    Clear();
}

ErrorLoggingWindow& GetErrorLoggingWindow()
{
    // The owner is fixed by the first call: a main window that appears later does not become the
    // parent.
    static ErrorLoggingWindow* window = [] {
        client::AppBase* app = client::AppBase::Instance();
        return new ErrorLoggingWindow(app != nullptr ? app->MainWindow() : nullptr);
    }();
    return *window;
}

} // namespace editor
