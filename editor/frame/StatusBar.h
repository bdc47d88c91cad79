// The editor's status bar: the message pane, the background state, the selection's side and
// line, and the engine and style choosers (the base's style chooser, whose menu also offers
// the engine's options).
#pragma once

#include "client/engine/widgets/EngineChooserStatusBar.h"

namespace editor {

class StatusBar : public client::EngineChooserStatusBar {
public:
    StatusBar();

    // Shows the bar in the frame with the editor's indicators and no document attached.
    bool Create(QWidget* frame);
};

} // namespace editor
