// The stored hot key and the options sheet's hot-key field: the preference's Windows form (low
// byte the virtual key, high byte the flags 1 Shift, 2 Control, 4 Alt, 8 extended key) to and
// from one key with its modifiers as Qt gives it.
#pragma once

#include <QKeyCombination>

#include <cstdint>
#include <optional>

namespace quick {

// The key with Shift, Control and Alt as stored; none for virtual key 0 or one outside the
// table. The extended-key flag has no counterpart and is not shown.
std::optional<QKeyCombination> HotKeyToKeys(std::uint16_t hotKey);
// The stored form of a key with its modifiers (other modifiers are dropped); 0 for no key or
// a key outside the table. Shifted symbols count as their unshifted keys of a US layout.
std::uint16_t KeysToHotKey(QKeyCombination keys);

} // namespace quick
