/*
 * Records what an update handler sets on an item, and lets a probe of the route decide the enabled
 * state when no handler did.
 */
#include "platform/ui/CmdUI.h"

#include "platform/ui/CommandTarget.h"

namespace ui {

void CmdUI::Enable(bool on)
{
    enabled_ = on;
    enableChanged_ = true;
}

void CmdUI::SetCheck(int state)
{
    check_ = state;
}

void CmdUI::SetRadio(bool on)
{
    radio_ = on;
}

void CmdUI::SetText(const QString& text)
{
    text_ = text;
}

void CmdUI::DoUpdate(CommandTarget& route, bool disableIfNoHandler)
{
    // Cleared first, so that only an Enable call made during this update counts.
    enableChanged_ = false;
    ClearRouting();
    const bool updated = route.OnCmdMsg({id_, CommandRequest::Update, this});
    if (!updated && disableIfNoHandler && !enableChanged_) {
        Enable(route.OnCmdMsg({id_, CommandRequest::Probe, nullptr}));
    }
}

} // namespace ui
