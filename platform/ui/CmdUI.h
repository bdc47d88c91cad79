// Update handlers' view of one command's user-interface item (a menu item, a toolbar
// button, a status pane): enable it, check it (or show it indeterminate), mark it as the
// chosen radio item, set its text, or hand the update on to the next target of the route.
// The base records what the handler set; items derive to show it.
#pragma once

#include <QString>

#include <optional>

namespace ui {

class CommandTarget;

class CmdUI {
public:
    enum Check { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit CmdUI(unsigned id) : id_(id) {}
    virtual ~CmdUI() = default;

    unsigned Id() const { return id_; }

    virtual void Enable(bool on = true);
    virtual void SetCheck(int state = Checked);
    virtual void SetRadio(bool on = true);
    virtual void SetText(const QString& text);
    // The handler leaves the item to the targets after its own in the route.
    void ContinueRouting() { continueRouting_ = true; }

    bool Enabled() const { return enabled_; }
    int CheckState() const { return check_; }
    bool Radio() const { return radio_; }
    const std::optional<QString>& Text() const { return text_; }
    bool EnableChanged() const { return enableChanged_; }
    bool RoutingContinues() const { return continueRouting_; }

    // Runs the item's update handler found along the route. When no handler enables or
    // disables the item and `disableIfNoHandler` is set, the item is enabled exactly when
    // some target of the route handles the command.
    void DoUpdate(CommandTarget& route, bool disableIfNoHandler);

    // Resets the hand-on request before the next target of the route is asked.
    void ClearRouting() { continueRouting_ = false; }

private:
    unsigned id_;
    bool enabled_ = true;
    bool enableChanged_ = false;
    int check_ = Unchecked;
    bool radio_ = false;
    std::optional<QString> text_;
    bool continueRouting_ = false;
};

} // namespace ui
