// The X11 backend of the global hot key: a connection of its own grabs the key on the root
// window for every combination of the lock modifiers (so Caps Lock, Num Lock or Scroll Lock
// being on does not hide the press), and a thread of its own reads the presses.
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/X11EventReader.h"
#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>

namespace desktop {

namespace {

constexpr std::uint32_t kNumLockSym = 0xff7f;
constexpr std::uint32_t kScrollLockSym = 0xff14;

std::vector<xcb_keycode_t> KeyCodesOf(xcb_key_symbols_t* symbols, std::uint32_t keySym)
{
    std::vector<xcb_keycode_t> codes;
    Reply<xcb_keycode_t> found(xcb_key_symbols_get_keycode(symbols, keySym), &std::free);
    for (const xcb_keycode_t* code = found.get(); code != nullptr && *code != XCB_NO_SYMBOL; ++code)
        codes.push_back(*code);
    return codes;
}

// The modifier mask that holds one of `codes` (0 when none does).
std::uint16_t ModifierOf(xcb_connection_t* connection, const std::vector<xcb_keycode_t>& codes)
{
    Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
    if (!mapping)
        return 0;
    const xcb_keycode_t* mapped = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int slot = 0; slot < perModifier; ++slot)
            for (xcb_keycode_t code : codes)
                if (code != 0 && mapped[modifier * perModifier + slot] == code)
                    return static_cast<std::uint16_t>(1u << modifier);
    return 0;
}

// Every combination of the lock masks, the empty one first.
std::vector<std::uint16_t> LockCombinations(std::uint16_t locks)
{
    std::vector<std::uint16_t> combinations{0};
    for (std::uint16_t bit = 1; bit != 0 && bit <= locks; bit = static_cast<std::uint16_t>(bit << 1)) {
        if ((locks & bit) == 0)
            continue;
        const std::size_t count = combinations.size();
        for (std::size_t at = 0; at < count; ++at)
            combinations.push_back(static_cast<std::uint16_t>(combinations[at] | bit));
    }
    return combinations;
}

class X11Registration : public HotKeyRegistration {
public:
    X11Registration(Connection connection, xcb_window_t root, std::vector<xcb_keycode_t> codes,
                    std::uint16_t modifiers, std::uint16_t locks, std::function<void()> pressed)
        : connection_(std::move(connection)), root_(root), codes_(std::move(codes)), modifiers_(modifiers),
          locks_(locks), pressed_(std::move(pressed))
    {
    }
    ~X11Registration() override
    {
        reader_.Stop();
        Ungrab();
    }

    // Grabs every code with every lock combination; false (with nothing held) when the
    // server refuses one, as it does when another client holds it.
    bool Grab()
    {
        for (xcb_keycode_t code : codes_)
            for (std::uint16_t lock : LockCombinations(locks_)) {
                xcb_generic_error_t* error = xcb_request_check(
                    connection_.get(), xcb_grab_key_checked(connection_.get(), 1, root_, modifiers_ | lock, code,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                if (error != nullptr) {
                    std::free(error);
                    Ungrab();
                    return false;
                }
            }
        return true;
    }

    bool StartReading()
    {
        return reader_.Start(connection_.get(), [this](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) == XCB_KEY_PRESS)
                NotePress(reinterpret_cast<const xcb_key_press_event_t&>(event));
        });
    }

private:
    void Ungrab()
    {
        for (xcb_keycode_t code : codes_)
            for (std::uint16_t lock : LockCombinations(locks_))
                xcb_ungrab_key(connection_.get(), code, root_, modifiers_ | lock);
        // A round trip: once it returns, the server has let the key go.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

    void NotePress(const xcb_key_press_event_t& press) const
    {
        constexpr std::uint16_t kCoreModifiers = 0xff;
        const auto state = static_cast<std::uint16_t>(press.state & kCoreModifiers & ~locks_);
        if (state == modifiers_ && std::find(codes_.begin(), codes_.end(), press.detail) != codes_.end())
            pressed_();
    }

    Connection connection_;
    xcb_window_t root_;
    std::vector<xcb_keycode_t> codes_;
    std::uint16_t modifiers_;
    std::uint16_t locks_;
    std::function<void()> pressed_;
    X11EventReader reader_;
};

} // namespace

std::unique_ptr<HotKeyRegistration> RegisterX11HotKey(const std::string& display, std::uint16_t hotKey,
                                                      std::function<void()> pressed)
{
    const std::optional<X11HotKey> key = MapHotKeyToX11(hotKey);
    if (!key)
        return nullptr;
    int screenNumber = 0;
    Connection connection(xcb_connect(display.c_str(), &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return nullptr;
    const xcb_window_t root = RootWindow(connection.get(), screenNumber);
    const std::unique_ptr<xcb_key_symbols_t, FreeSymbols> symbols(xcb_key_symbols_alloc(connection.get()));
    if (root == XCB_WINDOW_NONE || !symbols)
        return nullptr;
    std::vector<xcb_keycode_t> codes = KeyCodesOf(symbols.get(), key->keySym);
    if (codes.empty())
        return nullptr;
    const auto locks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK |
                                                  ModifierOf(connection.get(), KeyCodesOf(symbols.get(), kNumLockSym)) |
                                                  ModifierOf(connection.get(), KeyCodesOf(symbols.get(), kScrollLockSym)));
    auto registration = std::make_unique<X11Registration>(std::move(connection), root, std::move(codes),
                                                          key->modifiers, static_cast<std::uint16_t>(locks & ~key->modifiers),
                                                          std::move(pressed));
    if (!registration->Grab() || !registration->StartReading())
        return nullptr;
    return registration;
}

} // namespace desktop
