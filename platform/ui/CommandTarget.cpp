/*
 * Looks up handlers by command number and answers run, update and probe requests from them.
 * RunCommand first puts an update through the same route, unless the command was posted, and runs
 * the command only if the item stays enabled.
 */
#include "platform/ui/CommandTarget.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/Guard.h"

namespace ui {

void CommandTarget::OnCommand(unsigned id, Handler handler)
{
    handlers_[id] = std::move(handler);
}

void CommandTarget::OnUpdateCommand(unsigned id, UpdateHandler handler)
{
    updateHandlers_[id] = std::move(handler);
}

bool CommandTarget::OnCmdMsg(const CommandRequest& request)
{
    return HandleOwn(request);
}

bool CommandTarget::HandleOwn(const CommandRequest& request)
{
    if (request.kind == CommandRequest::Update) {
        const auto found = updateHandlers_.find(request.id);
        if (found == updateHandlers_.end()) {
            return false;
        }
        CmdUI& item = *request.item;
        // A hand-on request left by an earlier target would make this handler seem to decline too.
        item.ClearRouting();
        RunGuarded([&] { found->second(item); });
        return !item.RoutingContinues();
    }
    const auto found = handlers_.find(request.id);
    if (found == handlers_.end()) {
        return false;
    }
    if (request.kind == CommandRequest::Run) {
        RunGuarded(found->second);
    }
    // A probe gets the same answer as a run, but without calling the handler.
    return true;
}

bool RunCommand(CommandTarget& route, unsigned id, CommandSource source)
{
    if (source != CommandSource::Posted) {
        CmdUI state(id);
        state.DoUpdate(route, true);
        if (!state.Enabled()) {
            return false;
        }
    }
    return route.OnCmdMsg({id, CommandRequest::Run, nullptr});
}

} // namespace ui
