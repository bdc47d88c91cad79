/*
 * Looks the main frame up afresh at every call; dynamic_cast turns a null or unrelated window into
 * null.
 */
#include "editor/document/MainFrameBase.h"

#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

namespace editor {

MainFrameBase* GetMainFrame()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? dynamic_cast<MainFrameBase*>(app->MainWindow()) : nullptr;
}

} // namespace editor
