// Tidying of context menus that are not attached to a frame: once their items' update
// handlers ran, the items that came out disabled and the separators left without a use go.
#pragma once

class QMenu;

namespace client {

// Walks the items once from the first: an item with a command (a submenu counts as one) is
// removed when it is disabled; an item without one (a separator, or an item numbered 0) is
// removed when no kept item stands before it or the kept item before it has none either;
// afterwards every item without a command at the end is removed.
void RemoveDisabledMenuItems(QMenu& menu);

} // namespace client
