/*
 * Carries out the file commands by choosing among the registered templates and leaving the work on
 * documents to them. Opening asks each template how well it matches the path, then uses the best
 * one or the document that is already open. File names come from a dialog whose filter is put
 * together from the templates' strings.
 */
#include "platform/ui/DocManager.h"

#include "platform/ui/Application.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"

#include <QRegularExpression>

#include <algorithm>

namespace ui {

namespace {

// "description|patterns|" for a template with a filter, nothing for one without.
QString FilterOf(const DocTemplate& docTemplate)
{
    const auto name = docTemplate.GetDocString(DocTemplate::filterName);
    QStringList patterns = docTemplate.Extensions();
    if (!name || patterns.isEmpty()) {
        return {};
    }
    // Puts "*." before each extension: "txt" and "log" under the name "Texts" give
    // "Texts|*.txt;*.log|".
    patterns.replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("*."));
    return *name + QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QLatin1Char('|');
}

// A document without views has no window to raise. An MDI child is activated through the main
// frame that holds it, any other frame as a window of its own.
void BringForward(Document& document)
{
    if (document.Views().empty()) {
        return;
    }
    FrameWindow* frame = document.Views().front()->GetParentFrame();
    if (auto* child = qobject_cast<MdiChildFrame*>(frame)) {
        if (auto* main = qobject_cast<MdiFrame*>(child->window())) {
            main->MDIActivate(*child);
        }
    } else if (frame != nullptr) {
        frame->activateWindow();
        frame->raise();
    }
}

} // namespace

void DocManager::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    // The strings are loaded before the template joins the list, since the filters and the
    // matching read them.
    docTemplate->LoadTemplate();
    templates_.push_back(std::move(docTemplate));
}

void DocManager::OnFileNew()
{
    if (!templates_.empty()) {
        // No path means a new, untitled document.
        templates_.front()->OpenDocumentFile(std::nullopt);
    }
}

void DocManager::OnFileOpen()
{
    if (const auto path = DoPromptFileName({}, kIdsOpenFile, true, nullptr)) {
        OpenDocumentFile(*path);
    }
}

Document* DocManager::OpenDocumentFile(const std::filesystem::path& path)
{
    DocTemplate* best = nullptr;
    DocTemplate::Confidence bestConfidence = DocTemplate::noAttempt;
    for (const auto& docTemplate : templates_) {
        Document* open = nullptr;
        const DocTemplate::Confidence confidence = docTemplate->MatchDocType(path, open);
        // An open document ends the search at once, even if an earlier template matched the file
        // type.
        if (confidence == DocTemplate::yesAlreadyOpen) {
            BringForward(*open);
            return open;
        }
        // The comparison is strict, so among equal matches the template added first wins; with no
        // templates the result is null.
        if (confidence > bestConfidence) {
            best = docTemplate.get();
            bestConfidence = confidence;
        }
    }
    return best != nullptr ? best->OpenDocumentFile(path) : nullptr;
}

std::optional<std::filesystem::path> DocManager::DoPromptFileName(const std::filesystem::path& suggested,
                                                                  unsigned titleId, bool open,
                                                                  const DocTemplate* docTemplate)
{
    QString filter;
    QString defaultExt;
    for (const auto& each : templates_) {
        if (docTemplate == nullptr || docTemplate == each.get()) {
            filter += FilterOf(*each);
        }
    }
    // A default extension is given only for a single template, and it is the first one listed
    // there.
    if (docTemplate != nullptr) {
        const QStringList extensions = docTemplate->Extensions();
        defaultExt = extensions.isEmpty() ? QString() : extensions.front();
    }
    // The entry for all files comes last, so the filter is never empty, even when no template
    // supplies one.
    filter += LoadStringOrEmpty(kIdsAllFilter) + QStringLiteral("|*|");
    Application* application = Application::Instance();
    FileDialog dialog(open, defaultExt, suggested,
                      open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter,
                      application != nullptr ? application->MainWindow() : nullptr);
    dialog.SetTitle(LoadStringOrEmpty(titleId));
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.GetPathName();
}

bool DocManager::SaveAllModified()
{
    // Stops at the first template that reports false, leaving the later ones unasked; with no
    // templates the answer is true.
    return std::all_of(templates_.begin(), templates_.end(), [](const auto& each) { return each->SaveAllModified(); });
}

void DocManager::CloseAllDocuments()
{
    for (const auto& each : templates_) {
        each->CloseAllDocuments();
    }
}

} // namespace ui
