// A global hot key: a key combination that reaches this program whichever program has the
// focus. The combination keeps the Windows form the preferences store (low byte the virtual
// key, high byte the flags 1 Shift, 2 Control, 4 Alt, 8 extended key). On an X11 desktop the
// key is grabbed on the root window; a Wayland desktop has no global hot key, so registering
// fails there as it does for a key another program holds. Tests put a fake backend in place
// of the desktop's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

inline constexpr std::uint16_t kHotKeyShift = 1;
inline constexpr std::uint16_t kHotKeyControl = 2;
inline constexpr std::uint16_t kHotKeyAlt = 4;
inline constexpr std::uint16_t kHotKeyExtended = 8;

// A combination in X11 terms: the key symbol and the core modifier mask.
struct X11HotKey {
    std::uint32_t keySym;
    std::uint16_t modifiers;
    bool operator==(const X11HotKey&) const = default;
};

// The X11 form of a stored combination; none for virtual key 0, a virtual key outside the
// table, or the extended-key flag.
std::optional<X11HotKey> MapHotKeyToX11(std::uint16_t hotKey);

// Holds the key while it lives; dropping it lets the key go.
class HotKeyRegistration {
public:
    virtual ~HotKeyRegistration() = default;
};

// `pressed` is called on the backend's own thread at each press (the caller moves the work
// to its own thread) and never after the registration is gone.
class HotKeyBackend {
public:
    virtual ~HotKeyBackend() = default;
    virtual std::unique_ptr<HotKeyRegistration> Register(std::uint16_t hotKey, std::function<void()> pressed) = 0;
};

// Registers through the installed backend, or else on the X server that DISPLAY names;
// null when the key cannot be had (unmapped, held by another client, no X11 desktop).
std::unique_ptr<HotKeyRegistration> RegisterGlobalHotKey(std::uint16_t hotKey, std::function<void()> pressed);

// Whether this desktop offers global hot keys at all (an installed backend, or X11 that is
// not a Wayland session's compatibility server).
bool GlobalHotKeysAvailable();

// Installs a backend in place of the desktop's (null restores it); returns the previous one.
HotKeyBackend* SetHotKeyBackend(HotKeyBackend* backend);

// Grabs the combination on the root window of the X server `display` (DISPLAY's form).
std::unique_ptr<HotKeyRegistration> RegisterX11HotKey(const std::string& display, std::uint16_t hotKey,
                                                      std::function<void()> pressed);

// The fake backend: keys registered, refused keys, and presses on demand (on the caller's
// thread).
class FakeHotKeyBackend : public HotKeyBackend {
public:
    std::unique_ptr<HotKeyRegistration> Register(std::uint16_t hotKey, std::function<void()> pressed) override;
    // The keys registered now, in registration order.
    std::vector<std::uint16_t> Registered() const;
    // Presses the key; false when it is not registered.
    bool Press(std::uint16_t hotKey);
    // Keys that another program holds: registering them fails.
    std::vector<std::uint16_t> taken;

private:
    struct Entry {
        std::uint16_t hotKey;
        std::function<void()> pressed;
        const void* owner;
    };
    class Registration;
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

} // namespace desktop
