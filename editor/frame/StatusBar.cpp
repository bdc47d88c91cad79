/*
 * Sets up the base's status bar with the editor's row of panes and a prompt source that turns a
 * command id into its text.
 */
#include "editor/frame/StatusBar.h"

#include "editor/frame/CommandTexts.h"
#include "editor/frame/FrameCommands.h"

#include <iterator>

namespace editor {

namespace {

// Create takes the number of panes from this array, so a pane is added or removed here alone.
constexpr unsigned kIndicators[] = {0,
                                    ID_PANE_BACKGROUND_STATE,
                                    ID_PANE_SELECTION_SIDE,
                                    ID_PANE_SELECTION_LINE,
                                    ID_PANE_ENGINE_CHOOSER,
                                    ID_PANE_STYLE_CHOOSER};

} // namespace

StatusBar::StatusBar() : client::EngineChooserStatusBar(-1)
{
    SetCommandPromptSource([](unsigned id) { return QString::fromStdString(GetCommandText(id)); });
}

bool StatusBar::Create(QWidget* frame)
{
    return EngineChooserStatusBar::Create(frame, nullptr, kIndicators, static_cast<int>(std::size(kIndicators)));
}

} // namespace editor
