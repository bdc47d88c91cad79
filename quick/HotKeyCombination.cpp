/*
 * Converts between the stored 16-bit hot key and Qt's key with modifiers. Both directions split
 * the work alike: a helper maps the low byte to or from a Qt key, by arithmetic for digits,
 * letters and function keys and by table for the rest, and the public function maps the flags in
 * the high byte. Ctrl+Alt+T, for instance, is 0x0654: flags 2 and 4, then 0x54 for T.
 */
#include "quick/HotKeyCombination.h"

#include "platform/desktop/GlobalHotKey.h"

#include <array>

namespace quick {

namespace {

// One table row, read in both directions.
struct KeyPair {
    std::uint8_t virtualKey;
    Qt::Key key;
    // Tells apart keys that share a Qt key: Qt::Key_Minus is 0x6D on the keypad and 0xBD on the
    // main block.
    bool keypad;
};

// The keys outside the letter, digit and function-key runs, as a US keyboard gives them.
constexpr std::array kNamedKeys = {
    KeyPair{0x08, Qt::Key_Backspace, false},  KeyPair{0x09, Qt::Key_Tab, false},
    KeyPair{0x0D, Qt::Key_Return, false},     KeyPair{0x13, Qt::Key_Pause, false},
    KeyPair{0x1B, Qt::Key_Escape, false},     KeyPair{0x20, Qt::Key_Space, false},
    KeyPair{0x21, Qt::Key_PageUp, false},     KeyPair{0x22, Qt::Key_PageDown, false},
    KeyPair{0x23, Qt::Key_End, false},        KeyPair{0x24, Qt::Key_Home, false},
    KeyPair{0x25, Qt::Key_Left, false},       KeyPair{0x26, Qt::Key_Up, false},
    KeyPair{0x27, Qt::Key_Right, false},      KeyPair{0x28, Qt::Key_Down, false},
    KeyPair{0x2C, Qt::Key_Print, false},      KeyPair{0x2D, Qt::Key_Insert, false},
    KeyPair{0x2E, Qt::Key_Delete, false},     KeyPair{0x6A, Qt::Key_Asterisk, true},
    KeyPair{0x6B, Qt::Key_Plus, true},        KeyPair{0x6D, Qt::Key_Minus, true},
    KeyPair{0x6E, Qt::Key_Period, true},      KeyPair{0x6F, Qt::Key_Slash, true},
    KeyPair{0xBA, Qt::Key_Semicolon, false},  KeyPair{0xBB, Qt::Key_Equal, false},
    KeyPair{0xBC, Qt::Key_Comma, false},      KeyPair{0xBD, Qt::Key_Minus, false},
    KeyPair{0xBE, Qt::Key_Period, false},     KeyPair{0xBF, Qt::Key_Slash, false},
    KeyPair{0xC0, Qt::Key_QuoteLeft, false},  KeyPair{0xDB, Qt::Key_BracketLeft, false},
    KeyPair{0xDC, Qt::Key_Backslash, false},  KeyPair{0xDD, Qt::Key_BracketRight, false},
    KeyPair{0xDE, Qt::Key_Apostrophe, false},
};

// What Shift makes of the digit and symbol keys on a US keyboard, read back as those keys.
constexpr std::array kShiftedSymbols = {
    KeyPair{0x30, Qt::Key_ParenRight, false}, KeyPair{0x31, Qt::Key_Exclam, false},
    KeyPair{0x32, Qt::Key_At, false},         KeyPair{0x33, Qt::Key_NumberSign, false},
    KeyPair{0x34, Qt::Key_Dollar, false},     KeyPair{0x35, Qt::Key_Percent, false},
    KeyPair{0x36, Qt::Key_AsciiCircum, false}, KeyPair{0x37, Qt::Key_Ampersand, false},
    KeyPair{0x38, Qt::Key_Asterisk, false},   KeyPair{0x39, Qt::Key_ParenLeft, false},
    KeyPair{0xBA, Qt::Key_Colon, false},      KeyPair{0xBB, Qt::Key_Plus, false},
    KeyPair{0xBC, Qt::Key_Less, false},       KeyPair{0xBD, Qt::Key_Underscore, false},
    KeyPair{0xBE, Qt::Key_Greater, false},    KeyPair{0xBF, Qt::Key_Question, false},
    KeyPair{0xC0, Qt::Key_AsciiTilde, false}, KeyPair{0xDB, Qt::Key_BraceLeft, false},
    KeyPair{0xDC, Qt::Key_Bar, false},        KeyPair{0xDD, Qt::Key_BraceRight, false},
    KeyPair{0xDE, Qt::Key_QuoteDbl, false},
};

// The ranges rely on Qt numbering its digits, letters and function keys consecutively, as virtual
// keys are.
std::optional<KeyPair> KeyOfVirtualKey(std::uint8_t virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9')
        return KeyPair{virtualKey, Qt::Key(Qt::Key_0 + (virtualKey - '0')), false};
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return KeyPair{virtualKey, Qt::Key(Qt::Key_A + (virtualKey - 'A')), false};
    // Keypad digits give the same Qt keys as the main row, marked as keypad: 0x65 becomes Key_5
    // with keypad true.
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return KeyPair{virtualKey, Qt::Key(Qt::Key_0 + (virtualKey - 0x60)), true};
    // Covers F1 to F24; 0x74 is F5.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return KeyPair{virtualKey, Qt::Key(Qt::Key_F1 + (virtualKey - 0x70)), false};
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == virtualKey)
            return pair;
    }
    return std::nullopt;
}

// The reverse mapping; 0 can stand for no match because no row or range uses it.
std::uint8_t VirtualKeyOf(Qt::Key key, bool keypad)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint8_t>((keypad ? 0x60 : '0') + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint8_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint8_t>(0x70 + (key - Qt::Key_F1));
    // Key and keypad side must both match, so an asterisk from the keypad gives 0x6A here, while
    // one from the main block goes on to the shifted symbols.
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.key == key && pair.keypad == keypad)
            return pair.virtualKey;
    }
    // With Shift held, Qt may report the symbol instead of the key: Shift+1 arrives as Key_Exclam
    // and is stored as 0x31, with the Shift flag added by KeysToHotKey.
    for (const KeyPair& pair : kShiftedSymbols) {
        if (pair.key == key && !keypad)
            return pair.virtualKey;
    }
    return 0;
}

} // namespace

// An unknown virtual key gives no combination at all, even when modifier flags are set.
std::optional<QKeyCombination> HotKeyToKeys(std::uint16_t hotKey)
{
    const std::optional<KeyPair> key = KeyOfVirtualKey(static_cast<std::uint8_t>(hotKey & 0xFF));
    if (!key)
        return std::nullopt;
    const std::uint16_t flags = hotKey >> 8;
    Qt::KeyboardModifiers modifiers;
    if ((flags & desktop::kHotKeyShift) != 0)
        modifiers |= Qt::ShiftModifier;
    if ((flags & desktop::kHotKeyControl) != 0)
        modifiers |= Qt::ControlModifier;
    if ((flags & desktop::kHotKeyAlt) != 0)
        modifiers |= Qt::AltModifier;
    // Keeps keypad keys distinct on the way back: without it, KeysToHotKey would turn keypad 5
    // (0x65) into 0x35.
    if (key->keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, key->key);
}

std::uint16_t KeysToHotKey(QKeyCombination keys)
{
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers();
    const std::uint8_t virtualKey = VirtualKeyOf(keys.key(), modifiers.testFlag(Qt::KeypadModifier));
    // Modifiers alone are no hot key, so flags without a known key are dropped as a whole.
    if (virtualKey == 0)
        return 0;
    std::uint16_t flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        flags |= desktop::kHotKeyShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        flags |= desktop::kHotKeyControl;
    if (modifiers.testFlag(Qt::AltModifier))
        flags |= desktop::kHotKeyAlt;
    // The shift binds tighter than the bitwise or: flags 4 and key 0x74 (Alt+F5) give 0x0474.
    return static_cast<std::uint16_t>(flags << 8 | virtualKey);
}

} // namespace quick
