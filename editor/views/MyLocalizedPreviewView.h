// The editor's print preview: the UI layer's preview whose page-count button (58113) names,
// in the interface language, what pressing it switches to, and is enabled only when there is
// something to switch to.
#pragma once

#include "platform/ui/PreviewView.h"

namespace editor {

class MyLocalizedPreviewView final : public ui::PreviewView {
public:
    MyLocalizedPreviewView(ui::View& printView, ui::FrameWindow& frame);

private:
    void UpdateNumPageButton(ui::CmdUI& item) const;
};

} // namespace editor
