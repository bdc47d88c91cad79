// The main window's File and Help commands: Save As of the source and its translation into
// a file the user names, and the program's help.
#include "quick/MainWindow.h"
#include "quick/SourceAndTranslationWriter.h"

#include "client/framework/AppBase.h"
#include "client/framework/FontPreferences.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <utility>

namespace quick {

namespace {

// The dialog's third type writes UTF-16.
constexpr int kUnicodeTextFilter = 3;

QString SaveAsFilter()
{
    if (client::UILanguageIndex == client::eUILanguageJapanese)
        return QStringLiteral("Web ページ (*.htm;*.html)|*.htm; *.html|Shift-JIS テキスト (*.txt)|*.txt|"
                              "Unicode テキスト (*.txt)|*.txt||");
    return QStringLiteral("Web Page (*.htm;*.html)|*.htm; *.html|Shift-JIS Text (*.txt)|*.txt|"
                          "Unicode Text (*.txt)|*.txt||");
}

bool IsHtmlName(const std::filesystem::path& path)
{
    const QString extension = QString::fromStdString(path.extension().string());
    return extension.compare(QStringLiteral(".htm"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QStringLiteral(".html"), Qt::CaseInsensitive) == 0;
}

} // namespace

void MainWindow::SaveAs()
{
    ui::FileDialog dialog(false, QStringLiteral("htm"), {}, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                          SaveAsFilter(), Frame());
    if (dialog.DoModal() != ui::IDOK)
        return;
    // The face names of the engine's two languages; none without an engine description.
    std::u16string sourceFace, targetFace;
    try {
        const client::TranslationEngineSpecificationRef spec = GetEngineSpecification();
        if (!spec.IsEmpty()) {
            sourceFace = client::GetLogFontPreference(spec.GetSourceLanguage(client::kNarrow)).faceName;
            targetFace = client::GetLogFontPreference(spec.GetTargetLanguage(client::kNarrow)).faceName;
        }
    } catch (...) {
        // Written without font lines.
    }
    const std::u16string source = GetSourceText();
    const std::u16string translation = GetTranslatedText();
    const std::filesystem::path& path = dialog.GetPathName();
    if (IsHtmlName(path))
        WriteTranslationHtml(path, source, translation, sourceFace, targetFace, GetUseSplitterHandV());
    else
        WriteTranslationText(path, source, translation,
                             dialog.FilterIndex() == kUnicodeTextFilter ? TextFileForm::Utf16 : TextFileForm::ShiftJIS);
}

void MainWindow::UpdateSaveAs(ui::CmdUI& item)
{
    item.Enable(!IsTranslating());
}

void MainWindow::ShowHelp()
{
    if (!helpFilePath_.empty()) {
        client::ShowHtmlHelp(std::filesystem::path(helpFilePath_));
        return;
    }
    if (client::AppBase* application = client::AppBase::Instance())
        application->WinHelp();
}

} // namespace quick
