#include "platform/ui/Menus.h"

#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ui {

namespace {

QString Text(const xml::Node& element)
{
    return QString::fromStdU16String(element.Attribute(u"text").value_or(u""));
}

bool Flag(const xml::Node& element, std::u16string_view name)
{
    const auto value = element.Attribute(name);
    return value && *value != u"0" && *value != u"false";
}

// Fills `menu` with the items of a popup element; nested popups update their items as they open.
void Fill(QMenu& menu, const xml::Node& popup, const RouteSource& route, const PopupHook& onPopup)
{
    int index = 0;
    for (const xml::Node& child : popup.ChildNodes()) {
        if (child.Type() != xml::NodeType::Element) {
            continue;
        }
        if (child.Name() == u"separator") {
            menu.addSeparator();
        } else if (child.Name() == u"popup") {
            QMenu* sub = menu.addMenu(Text(child));
            Fill(*sub, child, route, onPopup);
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, index, route, onPopup] {
                if (onPopup) {
                    onPopup(*sub, index, false);
                }
                UpdateActions(sub->actions(), route());
            });
        } else if (child.Name() == u"item") {
            const unsigned id = QString::fromStdU16String(child.Attribute(u"id").value_or(u"0")).toUInt();
            QAction* action = MakeCommandAction(id, Text(child), &menu);
            action->setStatusTip(CommandPrompt(id));
            action->setEnabled(!Flag(child, u"grayed"));
            if (Flag(child, u"checked")) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu.addAction(action);
        }
        ++index;
    }
}

std::vector<xml::Node> Popups(const xml::Node& menu)
{
    std::vector<xml::Node> popups;
    if (!menu || menu.Name() != u"menu") {
        return popups;
    }
    for (const xml::Node& child : menu.ChildNodes()) {
        if (child.Type() == xml::NodeType::Element && child.Name() == u"popup") {
            popups.push_back(child);
        }
    }
    return popups;
}

// A popup routed along `route`: its items update as it opens (after the hook), and the
// chosen command runs, also one from a nested popup.
void RoutePopup(QMenu& popup, int index, const RouteSource& route, const PopupHook& onPopup)
{
    if (onPopup) {
        QObject::connect(&popup, &QMenu::aboutToShow, &popup, [&popup, index, onPopup] { onPopup(popup, index, false); });
    }
    RouteMenu(popup, route);
}

} // namespace

std::unique_ptr<QMenuBar> BuildMenuBar(const xml::Node& menu, RouteSource route, PopupHook onPopup)
{
    if (!menu || menu.Name() != u"menu") {
        return nullptr;
    }
    auto bar = std::make_unique<QMenuBar>();
    int index = 0;
    for (const xml::Node& popup : Popups(menu)) {
        QMenu* top = bar->addMenu(Text(popup));
        Fill(*top, popup, route, onPopup);
        RoutePopup(*top, index++, route, onPopup);
    }
    return bar;
}

std::unique_ptr<QMenu> BuildPopupMenu(const xml::Node& menu, int index, RouteSource route)
{
    const std::vector<xml::Node> popups = Popups(menu);
    if (index < 0 || index >= static_cast<int>(popups.size())) {
        return nullptr;
    }
    auto popup = std::make_unique<QMenu>(Text(popups[static_cast<std::size_t>(index)]));
    Fill(*popup, popups[static_cast<std::size_t>(index)], route, {});
    return popup;
}

QAction* FindCommand(const QWidget& menu, unsigned id)
{
    for (QAction* action : menu.actions()) {
        if (CommandOf(*action) == id) {
            return action;
        }
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindCommand(*sub, id)) {
                return found;
            }
        }
    }
    return nullptr;
}

QMenu* FindPopupStartingWith(const QWidget& menu, unsigned id)
{
    for (QAction* action : menu.actions()) {
        QMenu* sub = action->menu();
        if (sub == nullptr) {
            continue;
        }
        const QList<QAction*> items = sub->actions();
        if (!items.isEmpty() && CommandOf(*items.front()) == id) {
            return sub;
        }
        if (QMenu* found = FindPopupStartingWith(*sub, id)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<unsigned> ChoosePopupCommand(QMenu& popup, const QPoint& at, RouteSource route)
{
    UpdateActions(popup.actions(), route());
    QAction* chosen = popup.exec(at);
    return chosen != nullptr ? CommandOf(*chosen) : std::nullopt;
}

std::optional<unsigned> TrackPopupMenu(QMenu& popup, const QPoint& at, RouteSource route)
{
    const std::optional<unsigned> id = ChoosePopupCommand(popup, at, route);
    if (id) {
        RunCommand(route(), *id, CommandSource::Menu);
    }
    return id;
}

} // namespace ui
