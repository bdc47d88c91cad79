#include "platform/desktop/GlobalHotKey.h"

#include "platform/desktop/X11Session.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace desktop {

namespace {

std::atomic<HotKeyBackend*> installed{nullptr};

struct KeyPair {
    std::uint8_t virtualKey;
    std::uint32_t keySym;
};

// Virtual keys with an X11 key symbol, sorted by virtual key. Letters and digits are
// computed; this table holds the rest.
constexpr std::array kKeyTable{
    KeyPair{0x08, 0xff08}, KeyPair{0x09, 0xff09}, KeyPair{0x0D, 0xff0d}, KeyPair{0x13, 0xff13},
    KeyPair{0x1B, 0xff1b}, KeyPair{0x20, 0x0020}, KeyPair{0x21, 0xff55}, KeyPair{0x22, 0xff56},
    KeyPair{0x23, 0xff57}, KeyPair{0x24, 0xff50}, KeyPair{0x25, 0xff51}, KeyPair{0x26, 0xff52},
    KeyPair{0x27, 0xff53}, KeyPair{0x28, 0xff54}, KeyPair{0x2C, 0xff61}, KeyPair{0x2D, 0xff63},
    KeyPair{0x2E, 0xffff}, KeyPair{0x6A, 0xffaa}, KeyPair{0x6B, 0xffab}, KeyPair{0x6D, 0xffad},
    KeyPair{0x6E, 0xffae}, KeyPair{0x6F, 0xffaf}, KeyPair{0xBA, 0x003b}, KeyPair{0xBB, 0x003d},
    KeyPair{0xBC, 0x002c}, KeyPair{0xBD, 0x002d}, KeyPair{0xBE, 0x002e}, KeyPair{0xBF, 0x002f},
    KeyPair{0xC0, 0x0060}, KeyPair{0xDB, 0x005b}, KeyPair{0xDC, 0x005c}, KeyPair{0xDD, 0x005d},
    KeyPair{0xDE, 0x0027},
};

std::optional<std::uint32_t> KeySymOf(std::uint8_t virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey - 'A' + 'a';
    if (virtualKey >= 0x60 && virtualKey <= 0x69) // the keypad's digits
        return 0xffb0 + (virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1 to F24
        return 0xffbe + (virtualKey - 0x70);
    const auto* found = std::find_if(kKeyTable.begin(), kKeyTable.end(),
                                     [virtualKey](const KeyPair& pair) { return pair.virtualKey == virtualKey; });
    if (found == kKeyTable.end())
        return std::nullopt;
    return found->keySym;
}

// The core modifier masks: Shift, Control and Mod1, where X servers put Alt.
constexpr std::uint16_t kShiftMask = 1;
constexpr std::uint16_t kControlMask = 4;
constexpr std::uint16_t kAltMask = 8;

} // namespace

std::optional<X11HotKey> MapHotKeyToX11(std::uint16_t hotKey)
{
    const auto virtualKey = static_cast<std::uint8_t>(hotKey & 0xff);
    const auto flags = static_cast<std::uint16_t>(hotKey >> 8);
    if (virtualKey == 0 || (flags & ~(kHotKeyShift | kHotKeyControl | kHotKeyAlt)) != 0)
        return std::nullopt;
    const std::optional<std::uint32_t> keySym = KeySymOf(virtualKey);
    if (!keySym)
        return std::nullopt;
    std::uint16_t modifiers = 0;
    if ((flags & kHotKeyShift) != 0)
        modifiers |= kShiftMask;
    if ((flags & kHotKeyControl) != 0)
        modifiers |= kControlMask;
    if ((flags & kHotKeyAlt) != 0)
        modifiers |= kAltMask;
    return X11HotKey{*keySym, modifiers};
}

std::unique_ptr<HotKeyRegistration> RegisterGlobalHotKey(std::uint16_t hotKey, std::function<void()> pressed)
{
    if (HotKeyBackend* backend = installed.load())
        return backend->Register(hotKey, std::move(pressed));
    const char* display = DesktopX11Display();
    if (display == nullptr)
        return nullptr;
    return RegisterX11HotKey(display, hotKey, std::move(pressed));
}

bool GlobalHotKeysAvailable() { return installed.load() != nullptr || DesktopX11Display() != nullptr; }

HotKeyBackend* SetHotKeyBackend(HotKeyBackend* backend) { return installed.exchange(backend); }

class FakeHotKeyBackend::Registration : public HotKeyRegistration {
public:
    explicit Registration(std::shared_ptr<std::vector<Entry>> entries) : entries_(std::move(entries)) {}
    ~Registration() override
    {
        std::erase_if(*entries_, [this](const Entry& entry) { return entry.owner == this; });
    }

private:
    std::shared_ptr<std::vector<Entry>> entries_;
};

std::unique_ptr<HotKeyRegistration> FakeHotKeyBackend::Register(std::uint16_t hotKey, std::function<void()> pressed)
{
    const bool held = std::find(taken.begin(), taken.end(), hotKey) != taken.end() ||
                      std::any_of(entries_->begin(), entries_->end(),
                                  [hotKey](const Entry& entry) { return entry.hotKey == hotKey; });
    if (held || !MapHotKeyToX11(hotKey))
        return nullptr;
    auto registration = std::make_unique<Registration>(entries_);
    entries_->push_back(Entry{hotKey, std::move(pressed), registration.get()});
    return registration;
}

std::vector<std::uint16_t> FakeHotKeyBackend::Registered() const
{
    std::vector<std::uint16_t> keys;
    for (const Entry& entry : *entries_)
        keys.push_back(entry.hotKey);
    return keys;
}

bool FakeHotKeyBackend::Press(std::uint16_t hotKey)
{
    const auto found = std::find_if(entries_->begin(), entries_->end(),
                                    [hotKey](const Entry& entry) { return entry.hotKey == hotKey; });
    if (found == entries_->end())
        return false;
    const std::function<void()> pressed = found->pressed;
    pressed();
    return true;
}

} // namespace desktop
