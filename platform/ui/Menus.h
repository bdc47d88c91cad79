// Menus from menu resources: popups with items by command number, "&" mnemonics and
// accelerator texts after a tab, separators, nested popups, grayed and checked items; and
// the look-ups the programs make in a menu. A resource reads
//   <menu id="128"><popup text="&amp;File"><item id="57600" text="&amp;New&#9;Ctrl+N"/>
//   <separator/><item id="57616" text="Recent File" grayed="1"/></popup></menu>
#pragma once

#include "platform/ui/CommandActions.h"
#include "platform/xml/Node.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

// Called as a popup opens, before its items' update handlers: the popup, its index in its
// parent, and whether it is the window's system menu.
using PopupHook = std::function<void(QMenu& popup, int index, bool systemMenu)>;

// A menu bar built from a menu resource, its commands routed along `route`; null when the
// resource is not a menu.
std::unique_ptr<QMenuBar> BuildMenuBar(const xml::Node& menu, RouteSource route, PopupHook onPopup = {});
// The popup at `index` of a menu resource as a menu of its own (a context menu), or null.
std::unique_ptr<QMenu> BuildPopupMenu(const xml::Node& menu, int index, RouteSource route);

// The action of a command anywhere in the menu or its popups, or null.
QAction* FindCommand(const QWidget& menu, unsigned id);
// The popup (at any depth) whose first item is the command, or null.
QMenu* FindPopupStartingWith(const QWidget& menu, unsigned id);

// Shows `popup` at a global point (below a rectangle: at its bottom-left corner), its items
// updated first, and runs the chosen command along `route`; the command chosen, or nothing.
std::optional<unsigned> TrackPopupMenu(QMenu& popup, const QPoint& at, RouteSource route);
// The same without running the command: the command chosen, or nothing.
std::optional<unsigned> ChoosePopupCommand(QMenu& popup, const QPoint& at, RouteSource route);

} // namespace ui
