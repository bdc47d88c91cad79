/*
 * Checks how stored key combinations become X11 key symbols and modifiers, and how global hot keys
 * are taken, reported and let go, first with a fake backend and then on a virtual X server. On the
 * server xdotool sends the keys from a process of its own, and the presses reach the test through
 * a counter that locks its total and wakes the waiting test. A second connection plays another
 * program that wants the same key. A key stays taken for as long as its registration object lives,
 * so the order of the resets matters.
 */
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/test/VirtualServer.h"
#include "platform/base/test/ScopedVariable.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

using desktop::X11HotKey;

struct MappingCase {
    std::uint16_t hotKey;
    std::optional<X11HotKey> expected;
};

TEST(GlobalHotKeyTest, StoredCombinationsMapToX11KeySymbolsAndModifiers)
{
    // In 0x0754 the low byte 0x54 is the key T, and the high byte 0x07 holds Shift as 1, Ctrl as 2
    // and Alt as 4. X11 has the same modifiers as 1, 4 and 8, and a letter goes by its lower-case
    // symbol.
    const std::vector<MappingCase> cases{
        {0x0651, X11HotKey{'q', 4 | 8}},        // Ctrl+Alt+Q, the default
        {0x0754, X11HotKey{'t', 1 | 4 | 8}},    // Ctrl+Shift+Alt+T
        {0x0431, X11HotKey{'1', 8}},            // Alt+1
        {0x0470, X11HotKey{0xffbe, 8}},         // Alt+F1
        {0x0487, X11HotKey{0xffbe + 23, 8}},    // Alt+F24
        {0x0460, X11HotKey{0xffb0, 8}},         // Alt+keypad 0
        {0x0420, X11HotKey{' ', 8}},            // Alt+Space
        {0x04DE, X11HotKey{'\'', 8}},           // Alt+quote
        {0x042E, X11HotKey{0xffff, 8}},         // Alt+Delete
        {0x0041, X11HotKey{'a', 0}},            // A alone
        {0x0600, std::nullopt},                 // no key
        {0x06FF, std::nullopt},                 // a virtual key outside the table
        {0x0607, std::nullopt},                 // another one
        {0x0E51, std::nullopt},                 // the extended-key flag
        {0x1651, std::nullopt},                 // an unknown flag
    };
    for (const MappingCase& entry : cases)
        EXPECT_EQ(desktop::MapHotKeyToX11(entry.hotKey), entry.expected) << std::hex << entry.hotKey;
}

TEST(GlobalHotKeyTest, TheFakeBackendRegistersPressesAndLetsGo)
{
    desktop::FakeHotKeyBackend fake;
    fake.taken = {0x0652};
    int presses = 0;
    auto first = fake.Register(0x0651, [&] { ++presses; });
    ASSERT_TRUE(first);
    EXPECT_FALSE(fake.Register(0x0651, [] {})) << "a key already held";
    EXPECT_FALSE(fake.Register(0x0652, [] {})) << "a key another program holds";
    EXPECT_FALSE(fake.Register(0x0E51, [] {})) << "an unmapped key";
    EXPECT_EQ(fake.Registered(), std::vector<std::uint16_t>{0x0651});
    EXPECT_TRUE(fake.Press(0x0651));
    EXPECT_FALSE(fake.Press(0x0652));
    EXPECT_EQ(presses, 1);
    // The key is held while this object lives. Letting it go must end both the listing and the
    // presses.
    first.reset();
    EXPECT_TRUE(fake.Registered().empty());
    EXPECT_FALSE(fake.Press(0x0651));
}

TEST(GlobalHotKeyTest, TheInstalledBackendTakesTheRegistrations)
{
    desktop::FakeHotKeyBackend fake;
    desktop::HotKeyBackend* previous = desktop::SetHotKeyBackend(&fake);
    EXPECT_TRUE(desktop::GlobalHotKeysAvailable());
    auto registration = desktop::RegisterGlobalHotKey(0x0651, [] {});
    EXPECT_TRUE(registration);
    EXPECT_EQ(fake.Registered(), std::vector<std::uint16_t>{0x0651});
    // Let go while the fake is still installed and alive, as the fake is a local of this test.
    registration.reset();
    // Puts the earlier backend back, so that later tests do not reach a fake that is gone. The
    // call returns the backend it replaces.
    EXPECT_EQ(desktop::SetHotKeyBackend(previous), &fake);
}

TEST(GlobalHotKeyTest, WithoutAnX11DesktopNothingRegisters)
{
    struct DesktopCase {
        const char* display;
        const char* wayland;
    };
    // An empty DISPLAY must count like a missing one, and a Wayland session rules the hot keys out
    // even with DISPLAY set to :0.
    for (const DesktopCase& entry : {DesktopCase{nullptr, nullptr}, DesktopCase{"", nullptr},
                                     DesktopCase{":0", "wayland-0"}, DesktopCase{nullptr, "wayland-0"}}) {
        const ScopedVariable display("DISPLAY", entry.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", entry.wayland);
        EXPECT_FALSE(desktop::GlobalHotKeysAvailable());
        EXPECT_FALSE(desktop::RegisterGlobalHotKey(0x0651, [] {}));
    }
}

TEST(GlobalHotKeyTest, WithoutAServerNothingRegisters)
{
    EXPECT_FALSE(desktop::RegisterX11HotKey(":9999", 0x0651, [] {}));
}

// Counts presses from the backend's thread.
class PressCounter {
public:
    // The callback holds a bare pointer to this counter, so the counter must outlive the
    // registration; the test declares it first for that.
    std::function<void()> Callback()
    {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++presses_;
            changed_.notify_all();
        };
    }
    // Waits until `count` presses have come; false when they do not.
    bool WaitFor(int count)
    {
        // `count` is the total since the counter was made, not a number of new presses. The
        // condition is checked before sleeping, so a press that came before the call is not
        // missed.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(desktop::test::kPatienceMs),
                                 [&] { return presses_ >= count; });
    }
    int Presses()
    {
        const std::lock_guard lock(mutex_);
        return presses_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int presses_ = 0;
};

// Runs xdotool against the server; its exit code.
int Xdotool(const std::string& display, std::vector<std::string> arguments)
{
    const ScopedVariable variable("DISPLAY", display.c_str());
    arguments.insert(arguments.begin(), "xdotool");
    // These pointers lead into the strings of `arguments`, which must not change from here on. The
    // program's own name comes first and a null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code and gives -1, as does one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GlobalHotKeyTest, OnAnXServerTheGrabbedKeyComesWhateverTheLocks)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    PressCounter counter;
    auto registration = desktop::RegisterX11HotKey(*server.Display(), 0x0651, counter.Callback());
    ASSERT_TRUE(registration);
    ASSERT_EQ(Xdotool(*server.Display(), {"key", "ctrl+alt+q"}), 0);
    ASSERT_TRUE(counter.WaitFor(1));
    // Caps Lock on: the press still comes. A press without Alt is not the hot key and goes to
    // the focused window; the count shows it did not come here.
    ASSERT_EQ(Xdotool(*server.Display(), {"key", "Caps_Lock", "ctrl+q", "ctrl+alt+q", "Caps_Lock"}), 0);
    ASSERT_TRUE(counter.WaitFor(2));
    // Shift makes the first press another combination, so the total goes from 2 to 3 and not to 4.
    ASSERT_EQ(Xdotool(*server.Display(), {"key", "ctrl+alt+shift+q", "ctrl+alt+q"}), 0);
    ASSERT_TRUE(counter.WaitFor(3));
    registration.reset();
    // WaitFor is content with more presses than asked for. The exact total shows that neither
    // Ctrl+Q nor the press with Shift was counted.
    EXPECT_EQ(counter.Presses(), 3);
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Grabs Ctrl+Alt+Q on the root as another client would; whether the server allowed it.
bool GrabAsAnotherClient(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_key_symbols_t, void (*)(xcb_key_symbols_t*)> symbols(xcb_key_symbols_alloc(connection),
                                                                                &xcb_key_symbols_free);
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(symbols.get(), 'q'),
                                                               &std::free);
    // The check waits for the server's verdict. The server refuses a key and modifiers that
    // another client has grabbed on the same window; no error means that the grab now belongs to
    // this connection.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_grab_key_checked(connection, 1, screen->root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                         codes.get()[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
}

// Lets every grab of the root go, and waits until the server has done so.
void UngrabAsAnotherClient(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Frees the grabs of this connection, whatever their key and modifiers; those of other clients
    // stay.
    std::free(xcb_request_check(connection,
                                xcb_ungrab_key_checked(connection, XCB_GRAB_ANY, screen->root, XCB_MOD_MASK_ANY)));
}

TEST(GlobalHotKeyTest, AKeyAnotherClientHoldsFailsAndALetGoKeyIsFreeAgain)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    const std::unique_ptr<xcb_connection_t, Disconnect> other(xcb_connect(server.Display()->c_str(), nullptr));
    ASSERT_TRUE(GrabAsAnotherClient(other.get()));
    EXPECT_FALSE(desktop::RegisterX11HotKey(*server.Display(), 0x0651, [] {}));
    UngrabAsAnotherClient(other.get());
    auto registration = desktop::RegisterX11HotKey(*server.Display(), 0x0651, [] {});
    ASSERT_TRUE(registration) << "the other client let the key go";
    EXPECT_FALSE(GrabAsAnotherClient(other.get()));
    registration.reset();
    // Asked right after the reset, so the release must have reached the server by the time the
    // registration is gone.
    EXPECT_TRUE(GrabAsAnotherClient(other.get())) << "the registration let the key go";
}

} // namespace
