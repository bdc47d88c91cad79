#include "editor/commands/SideWindowCommands.h"

#include "editor/commands/WordPropertiesWindow.h"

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
    if (manager == nullptr)
        return false;
    return std::any_of(manager->Templates().begin(), manager->Templates().end(),
                       [](const std::unique_ptr<ui::DocTemplate>& docTemplate) { return !docTemplate->Documents().empty(); });
}

void ToggleWordPropertiesWindow()
{
    if (WordPropertiesWindowExists() && WordPropertiesWindow::Get().isVisible())
        WordPropertiesWindow::Get().Hide();
    else
        WordPropertiesWindow::Get().Show();
}

void RegisterSideWindowCommands(ui::CommandTarget& application)
{
    application.OnCommand(ID_WORD_PROPERTIES, [] { ToggleWordPropertiesWindow(); });
    application.OnUpdateCommand(ID_WORD_PROPERTIES, [](ui::CmdUI& item) {
        item.Enable(AnyDocumentOpenInApplication());
        item.SetCheck(WordPropertiesWindowExists() && WordPropertiesWindow::Get().isVisible() ? ui::CmdUI::Checked
                                                                                              : ui::CmdUI::Unchecked);
    });
}

} // namespace editor
