/*
 * Turns the File commands into calls on the manager's first template. Open asks for a path and
 * passes it to the application when there is one, otherwise straight to OpenDocumentFile here,
 * which normalizes the path before the template sees it. New calls the same template without a
 * path and, while the automation hook answers true, stores the result as the automation document.
 * The dialogs are modal over the main window, and a cancelled one gives nullopt. The PDF flag is
 * shared by the process and read each time the Open dialog is built.
 */
#include "editor/frame/XQTADocManager.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/frame/ImportFileTypes.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"

namespace editor {
namespace {

bool pdfImportAvailable = false;

QString InLanguage(const char16_t* english, const char16_t* japanese)
{
    return QString::fromStdU16String(client::UILanguageIndex == client::eUILanguageEnglish ? english : japanese);
}

QWidget* DialogParent()
{
    ui::Application* application = ui::Application::Instance();
    return application != nullptr ? application->MainWindow() : nullptr;
}

// The dialog's chosen path, given the dialog's default extension when it has none (as the
// dialog's own typing of a bare name does).
std::filesystem::path ChosenPath(const ui::FileDialog& dialog)
{
    // The extension is added as plain text: /tmp/report becomes /tmp/report.tad, while
    // /tmp/report.tmx is kept as chosen.
    std::filesystem::path path = dialog.GetPathName();
    if (!path.has_extension() && !dialog.DefaultExt().isEmpty())
        path += "." + dialog.DefaultExt().toStdString();
    return path;
}

std::optional<std::filesystem::path> SaveAsDialog(const std::filesystem::path& suggested, unsigned flags)
{
    std::filesystem::path proposed = suggested;
    // Drops the old extension, so /tmp/a.txt is proposed as /tmp/a and ChosenPath can add tad when
    // the chosen name has none.
    proposed.replace_extension();
    ui::FileDialog dialog(false, QStringLiteral("tad"), proposed,
                          ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | flags, SaveAsFileFilter(), DialogParent());
    dialog.SetTitle(InLanguage(u"Save As", u"ﾌｧｲﾙ名を付けて保存"));
    dialog.SetFilterIndex(1);
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return ChosenPath(dialog);
}

} // namespace

std::filesystem::path NormalizedDocumentPath(const std::filesystem::path& path)
{
    // For example, "/tmp/a/../b.tad" in quotes with more text after it loses the leading quote, is
    // cut at the closing one and ends as /tmp/b.tad. A bare pair of quotes ends empty, which
    // OpenDocumentFile takes as nothing to open.
    std::string text = path.native();
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    if (const std::size_t quote = text.rfind('"'); quote != std::string::npos)
        text.erase(quote);
    if (text.empty())
        return {};
    std::error_code error;
    // The error_code form reports a failure instead of throwing, and the text is then used as
    // given. The normal form is worked out from the text alone, so the file need not exist.
    std::filesystem::path whole = std::filesystem::absolute(text, error);
    if (error)
        whole = text;
    return whole.lexically_normal();
}

std::optional<std::filesystem::path> OpenFileDialogForImport(const std::filesystem::path& fileName, unsigned flags)
{
    const bool word = IsAutomationServerInstalled("Word.Application");
    ui::FileDialog dialog(true, QString(), fileName, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | flags,
                          ImportFileFilter(pdfImportAvailable, word), DialogParent());
    dialog.SetTitle(InLanguage(u"Open", u"ﾌｧｲﾙを開く"));
    dialog.SetFilterIndex(1);
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}

void SetPdfImportAvailable(bool available)
{
    pdfImportAvailable = available;
}

ui::Document* XQTADocManager::OpenDocumentFile(const std::filesystem::path& path)
{
    if (Templates().empty())
        return nullptr;
    const std::filesystem::path whole = NormalizedDocumentPath(path);
    if (whole.empty())
        return nullptr;
    return Templates().front()->OpenDocumentFile(whole, true);
}

void XQTADocManager::OnFileNew()
{
    if (Templates().empty()) {
        ui::AppMessageBox(ui::kIdpFailedToCreateDocument, ui::MB_OK);
        return;
    }
    ui::Document* document = Templates().front()->OpenDocumentFile(std::nullopt, true);
    // The hook may be unset, so it is tested before it is called. A document of another class
    // would store null through the cast.
    const auto& automation = GetDocumentHooks().creatingForAutomation;
    if (document != nullptr && automation && automation())
        TranslatorAssistantDoc::AutomationDocument() = dynamic_cast<TranslatorAssistantDoc*>(document);
}

void XQTADocManager::OnFileOpen()
{
    const std::optional<std::filesystem::path> path = OpenFileDialogForImport({}, kOpenFlags);
    if (!path)
        return;
    if (ui::Application* application = ui::Application::Instance())
        application->OpenDocumentFile(*path);
    else
        OpenDocumentFile(*path);
}

std::optional<std::filesystem::path> XQTADocManager::DoPromptFileName(const std::filesystem::path& suggested,
                                                                      unsigned, bool open, const ui::DocTemplate*)
{
    if (open)
        return OpenFileDialogForImport(suggested, 0);
    return SaveAsDialog(suggested, 0);
}

} // namespace editor
