// Toolbars from toolbar resources: buttons by command with pictures from the resource's
// folder, separators, tooltips from the commands' texts ("prompt\ntooltip"), button styles
// (a drop-down button opening its menu from the whole button or from a separate arrow),
// text under the buttons, a settable button size, a context-menu hook, and the button set
// saved to and restored from bytes (a damaged state is refused and the buttons stay). A
// floating bar's window menu, from a right click outside its buttons, holds "&Hide" in place
// of Close.
//   <toolbar id="128" width="16" height="15"><button id="57600" image="new.png"/><separator/></toolbar>
#pragma once

#include "platform/ui/CommandActions.h"
#include "platform/ui/Profile.h"

#include <QToolBar>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace ui {

class ToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* parent = nullptr);

    // Builds the buttons of toolbar resource `id`, routed along `route`; false when missing.
    bool LoadToolBar(unsigned id, RouteSource route);
    // The buttons' commands in order, 0 for a separator.
    std::vector<unsigned> ButtonCommands() const;
    // Rebuilds the buttons for these commands (each one of the resource's; 0 a separator).
    bool SetButtonCommands(const std::vector<unsigned>& commands);

    enum class DropDown { None, Arrow, WholeButton };
    // Gives the command's button a menu opened from its arrow or from the whole button.
    void SetButtonDropDown(unsigned id, DropDown style, QMenu* menu);
    void SetButtonText(unsigned id, const QString& text);
    // Shows the buttons' texts under their pictures.
    void SetShowText(bool show);
    void SetSizes(const QSize& button, const QSize& image);
    void SetContextMenuHook(std::function<void(const QPoint&)> hook) { contextMenu_ = std::move(hook); }

    QAction* CommandButton(unsigned id) const;

    // The button set as bytes, and back; a damaged set leaves the buttons as they are.
    QByteArray SaveState() const;
    bool RestoreState(const QByteArray& state);
    // The same in the profile: the binary value "BarState" of `section`.
    bool SaveState(const Profile& profile, const QString& section) const;
    bool RestoreState(const Profile& profile, const QString& section);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* MakeButton(unsigned id);
    // The floating bar's own window menu at a global point: "&Hide" hides the bar.
    void ShowFloatingMenu(const QPoint& at);

    RouteSource route_;
    std::vector<QAction*> available_;
    QSize buttonSize_;
    std::function<void(const QPoint&)> contextMenu_;
};

// The prompt part of a command's text (before the newline), or the tooltip part.
QString CommandPrompt(unsigned id);
QString CommandTip(unsigned id);

} // namespace ui
