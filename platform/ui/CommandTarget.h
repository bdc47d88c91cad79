// An object that handles commands by number and runs update handlers for them. A target
// answers for its own handlers and hands a command it does not handle on along its route
// (a view to its document, a frame to its active view, ...); a class sets the route by
// overriding OnCmdMsg. Handlers run inside the program's guard.
#pragma once

#include <functional>
#include <map>

namespace ui {

class CmdUI;

// What a route is asked: to run a command, to update its item, or only whether some
// target handles the command.
struct CommandRequest {
    enum Kind { Run, Update, Probe };
    unsigned id = 0;
    Kind kind = Run;
    CmdUI* item = nullptr;  // for Update
};

class CommandTarget {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CmdUI&)>;

    virtual ~CommandTarget() = default;

    void OnCommand(unsigned id, Handler handler);
    void OnUpdateCommand(unsigned id, UpdateHandler handler);

    // True when this target or one along its route took the request. The default asks
    // only this target's own handlers.
    virtual bool OnCmdMsg(const CommandRequest& request);

    // This target's own handlers: true when one took the request. An update handler that
    // asks to continue routing counts as not taking it.
    bool HandleOwn(const CommandRequest& request);

private:
    std::map<unsigned, Handler> handlers_;
    std::map<unsigned, UpdateHandler> updateHandlers_;
};

// Where a command comes from: from a menu, an accelerator or a toolbar the command runs
// only when its update handler leaves it enabled.
enum class CommandSource { Menu, Accelerator, ToolBar, Posted };

// Runs the command along the route; false when it was dropped or nobody handled it.
bool RunCommand(CommandTarget& route, unsigned id, CommandSource source);

} // namespace ui
