/*
 * Builds a bar from a resource and keeps its actions in available_, the stock from which the
 * visible buttons are chosen. LoadToolBar fills both the stock and the bar; SetButtonCommands
 * rearranges the bar from the stock, so a button taken off can return without reading the resource
 * again. Saving turns the visible order into ids and then bytes, and restoring runs that path
 * backwards. A state that names buttons can therefore be restored only after LoadToolBar has made
 * them.
 */
#include "platform/ui/ToolBar.h"

#include "platform/ui/LayerStrings.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ToolBarState.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace ui {

QString CommandPrompt(unsigned id)
{
    // For "Create a document\nNew" this gives "Create a document" and CommandTip gives "New"; a
    // text without a newline is all prompt and has an empty tip.
    return LoadStringOrEmpty(id).section(QLatin1Char('\n'), 0, 0);
}

QString CommandTip(unsigned id)
{
    return LoadStringOrEmpty(id).section(QLatin1Char('\n'), 1, 1);
}

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) {}

bool ToolBar::LoadToolBar(unsigned id, RouteSource route)
{
    const auto [resource, folder] = LoadResourceWithFolder(ResourceSet::ToolBar, id);
    if (!resource) {
        return false;
    }
    // The route must be set before the loop, because MakeButton passes it on for each button. A
    // missing resource has already returned, leaving the old route and buttons in place.
    route_ = std::move(route);
    clear();
    // Without this, CommandButton could still find a button of the previously loaded resource.
    available_.clear();
    const int width = QString::fromStdU16String(resource.Attribute(u"width").value_or(u"16")).toInt();
    const int height = QString::fromStdU16String(resource.Attribute(u"height").value_or(u"15")).toInt();
    setIconSize(QSize(width, height));
    for (const xml::Node& element : resource.ChildNodes()) {
        if (element.Type() != xml::NodeType::Element) {
            continue;
        }
        if (element.Name() == u"separator") {
            addSeparator();
            continue;
        }
        const unsigned command = QString::fromStdU16String(element.Attribute(u"id").value_or(u"0")).toUInt();
        QAction* button = MakeButton(command);
        if (const auto image = element.Attribute(u"image")) {
            button->setIcon(QIcon(folder + QLatin1Char('/') + QString::fromStdU16String(*image)));
        }
        addAction(button);
    }
    return true;
}

QAction* ToolBar::MakeButton(unsigned id)
{
    QAction* button = MakeCommandAction(id, CommandTip(id), this);
    button->setToolTip(CommandTip(id));
    button->setStatusTip(CommandPrompt(id));
    RouteToolBarActions({button}, route_);
    available_.push_back(button);
    return button;
}

std::vector<unsigned> ToolBar::ButtonCommands() const
{
    std::vector<unsigned> commands;
    for (QAction* action : actions()) {
        // An action without a command is reported as 0, just like a separator.
        commands.push_back(action->isSeparator() ? 0 : CommandOf(*action).value_or(0));
    }
    return commands;
}

QAction* ToolBar::CommandButton(unsigned id) const
{
    const auto found = std::find_if(available_.begin(), available_.end(),
                                    [id](QAction* action) { return CommandOf(*action) == id; });
    return found == available_.end() ? nullptr : *found;
}

bool ToolBar::SetButtonCommands(const std::vector<unsigned>& commands)
{
    // All ids are checked before the bar is touched, so a refused list leaves the buttons as they
    // were.
    for (unsigned id : commands) {
        if (id != 0 && CommandButton(id) == nullptr) {
            return false;
        }
    }
    // Removing an action only detaches it from the bar; available_ keeps the pointer for the
    // second loop and for later calls.
    for (QAction* action : actions()) {
        removeAction(action);
    }
    for (unsigned id : commands) {
        if (id == 0) {
            addSeparator();
        } else {
            // Adding an action that is already on the bar moves it, so a command listed twice
            // gives one button at its last place: {57600, 0, 57600} ends as a separator and then
            // the button.
            addAction(CommandButton(id));
        }
    }
    return true;
}

void ToolBar::SetButtonDropDown(unsigned id, DropDown style, QMenu* menu)
{
    QAction* button = CommandButton(id);
    // The tool button exists only while the action is on the bar; for an unknown or removed
    // command the call does nothing.
    auto* tool = button != nullptr ? qobject_cast<QToolButton*>(widgetForAction(button)) : nullptr;
    if (tool == nullptr) {
        return;
    }
    // The tool button does not take ownership of the menu, so the caller must keep it alive.
    tool->setMenu(style == DropDown::None ? nullptr : menu);
    tool->setPopupMode(style == DropDown::WholeButton ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
}

void ToolBar::SetButtonText(unsigned id, const QString& text)
{
    if (QAction* button = CommandButton(id)) {
        // The tooltip was set separately in MakeButton and does not follow the new text.
        button->setText(text);
    }
}

void ToolBar::SetShowText(bool show)
{
    setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void ToolBar::SetSizes(const QSize& button, const QSize& image)
{
    setIconSize(image);
    buttonSize_ = button;
    for (QAction* action : available_) {
        // Buttons in the stock that are not on the bar have no widget to size.
        if (QWidget* widget = widgetForAction(action)) {
            widget->setFixedSize(button);
        }
    }
}

QByteArray ToolBar::SaveState() const
{
    return WriteButtonState(ButtonCommands());
}

bool ToolBar::RestoreState(const QByteArray& state)
{
    const std::optional<std::vector<unsigned>> commands = ReadButtonState(state);
    // Two checks guard the bar: the bytes must decode, and each id must belong to a loaded button.
    // A valid state with a count of 0 passes both and empties the bar.
    return commands && SetButtonCommands(*commands);
}

bool ToolBar::SaveState(const Profile& profile, const QString& section) const
{
    return profile.WriteProfileBytes(section, QStringLiteral("BarState"), SaveState());
}

bool ToolBar::RestoreState(const Profile& profile, const QString& section)
{
    const std::optional<QByteArray> bytes = profile.GetProfileBytes(section, QStringLiteral("BarState"));
    return bytes && RestoreState(*bytes);
}

void ToolBar::ShowFloatingMenu(const QPoint& at)
{
    QMenu menu;
    QAction* hideBar = menu.addAction(LoadString(kIdsHide).value_or(QStringLiteral("&Hide")));
    // Dismissing the menu returns null, which does not match the action, so the bar stays visible.
    if (menu.exec(at) == hideBar) {
        hide();
    }
}

// A right click on a floating bar outside its buttons (its grip and empty part, which stand
// for a window's caption) opens the bar's window menu; any other goes to the program's hook.
void ToolBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Over the empty part childAt finds no child, and the cast of null stays null, so that spot
    // counts as outside the buttons.
    if (isFloating() && qobject_cast<QAbstractButton*>(childAt(event->pos())) == nullptr) {
        ShowFloatingMenu(event->globalPos());
        event->accept();
        return;
    }
    if (contextMenu_) {
        contextMenu_(event->globalPos());
        event->accept();
        return;
    }
    QToolBar::contextMenuEvent(event);
}

} // namespace ui
