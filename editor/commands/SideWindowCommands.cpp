/*
 * Connects the side windows with the application's commands and with the frames' hooks. Both
 * toggles first ask whether their window shows and then either put it away or fill and show it,
 * with the active document supplying the content where there is one. The update handlers use the
 * same visibility tests, so a menu item's check mark agrees with what the command will do next.
 */
#include "editor/commands/SideWindowCommands.h"

#include "editor/commands/AltSentChooser.h"
#include "editor/commands/ForegroundWindow.h"
#include "editor/commands/FuzzyEditorConnection.h"
#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"

#include <algorithm>

namespace editor {

bool AnyDocumentOpenInApplication()
{
    ui::Application* application = ui::Application::Instance();
    const ui::DocManager* manager = application != nullptr ? application->GetDocManager() : nullptr;
    // Without an application object or a document manager nothing can be open, so the commands are
    // disabled.
    if (manager == nullptr)
        return false;
    return std::any_of(manager->Templates().begin(), manager->Templates().end(),
                       [](const std::unique_ptr<ui::DocTemplate>& docTemplate) { return !docTemplate->Documents().empty(); });
}

void InstallCompanionHooks()
{
    CompanionHooks& hooks = GetCompanionHooks();
    // Each window's three functions stand in the same order: whether it exists, whether it shows,
    // and how to let it go.
    hooks.altSentChooser = {[] { return AltSentChooser::Exists(); }, [] { return AltSentChooser::IsVisible(); },
                            [] { AltSentChooser::Release(); }};
    hooks.fuzzyEditor = {[] { return FuzzyEditorConnection::Exists(); },
                         [] { return FuzzyEditorConnection::IsVisible(); }, [] { FuzzyEditorConnection::Drop(); }};
    hooks.retraceWindow = {[] { return RetraceWindowManager::Exists(); }, [] { return RetraceWindowManager::IsVisible(); },
                           [] { RetraceWindowManager::Destroy(); }};
    hooks.syncCompanionWindows = [](TranslatorAssistantDoc& document, bool activate) {
        document.SyncCompanionWindows(activate);
    };
}

void ToggleWordPropertiesWindow()
{
    // Existence is tested first because Get() would make the window merely to find it hidden. The
    // update handler below keeps the same order.
    if (WordPropertiesWindowExists() && WordPropertiesWindow::Get().isVisible()) {
        WordPropertiesWindow::Get().Hide();
        return;
    }
    WordPropertiesWindow& window = WordPropertiesWindow::Get();
    // The idle refresh feeds only a window that exists: one made now shows the selected word
    // at once rather than after the next change.
    if (TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc())
        window.Display(document->GetSelectedWordDictionaryInfo());
    window.Show();
}

void ToggleRetraceWindow()
{
    // Also true when the program fails to tell, so a window that no longer answers is let go here
    // and the next command starts a new one.
    if (RetraceWindowManager::IsVisible()) {
        RetraceWindowManager::Destroy();
        return;
    }
    // Taken before the program's window comes up, since that may take the activation; Restore() at
    // the end gives it back.
    const ForegroundWindow foreground;
    TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc();
    // The context goes first: a window made by Show() is set up with what the manager holds at
    // that moment.
    if (document != nullptr)
        document->SyncRetraceWindow(true, true, false);
    RetraceWindowManager::Instance().Show();
    // Follows Show(), so the texts go to a window that is there. Without an active document the
    // window comes up with what the manager already holds.
    if (document != nullptr)
        document->FeedRetraceWindow();
    foreground.Restore();
}

void RegisterSideWindowCommands(ui::CommandTarget& application)
{
    application.OnCommand(ID_WORD_PROPERTIES, [] { ToggleWordPropertiesWindow(); });
    application.OnUpdateCommand(ID_WORD_PROPERTIES, [](ui::CmdUI& item) {
        item.Enable(AnyDocumentOpenInApplication());
        item.SetCheck(WordPropertiesWindowExists() && WordPropertiesWindow::Get().isVisible() ? ui::CmdUI::Checked
                                                                                              : ui::CmdUI::Unchecked);
    });
    application.OnCommand(ID_SHOW_RETRACE_WINDOW, [] { ToggleRetraceWindow(); });
    application.OnUpdateCommand(ID_SHOW_RETRACE_WINDOW, [](ui::CmdUI& item) {
        item.Enable(AnyDocumentOpenInApplication());
        item.SetCheck(RetraceWindowManager::IsVisible() ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
    });
}

} // namespace editor
