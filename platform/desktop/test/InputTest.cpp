// Input into other programs: the key symbol of a character, text typed and a chord pressed
// into a window of the test's own X server that records the keys it receives (characters the
// keyboard map lacks through spare keys into a window that answers pings), and the
// active-window request awaited while the test plays the window manager. The fake desktop
// records what it was asked.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/X11SpareKeys.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Closes the connection a unique_ptr holds, which also makes the server destroy the windows
// created over it.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
// Replies and events from xcb are allocated with malloc and belong to the caller. The deleter is a
// function pointer, so &std::free has to be passed wherever one is made.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

TEST(KeySymForCharacter, PrintableCharactersLineEndsAndTabsHaveKeysOtherControlsNone)
{
    // Printable Latin-1 characters are their own key symbols, and characters beyond them are
    // 0x1000000 plus the code point: U+65E5 gives 0x10065e5. A line feed stands for Return and a
    // tab for Tab, while a carriage return has no key. Half a surrogate pair and a value past
    // 0x10ffff are no characters and give none either.
    const std::pair<char32_t, std::optional<std::uint32_t>> cases[] = {
        {U'a', 0x61},          {U'Z', 0x5a},           {U' ', 0x20},         {U'~', 0x7e},
        {U'é', 0xe9},          {U'\u00a0', 0xa0},      {U'日', 0x10065e5},  {U'\U0001F600', 0x101f600},
        {U'\n', 0xff0d},       {U'\t', 0xff09},        {U'\r', std::nullopt}, {U'\x01', std::nullopt},
        {U'\x7f', std::nullopt}, {U'\x85', std::nullopt}, {0xd800, std::nullopt}, {0x110000, std::nullopt},
    };
    for (const auto& [character, keySym] : cases)
        EXPECT_EQ(desktop::KeySymForCharacter(character), keySym) << static_cast<std::uint32_t>(character);
}

// A window of the test's own with the keyboard focus, which records the keys it receives.
class RecordingWindow {
public:
    explicit RecordingWindow(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
        window_ = xcb_generate_id(connection_.get());
        const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        // The server gives the focus only to a window that is viewable, so the mapping has to come
        // before xcb_set_input_focus.
        xcb_map_window(connection_.get(), window_);
        Sync();
        xcb_set_input_focus(connection_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        Sync();
        // Made last, so that a table at hand means the window is there and has asked for the
        // focus. Ready() goes by this pointer, which stays null when the connection failed.
        symbols_.reset(xcb_key_symbols_alloc(connection_.get()));
    }
    ~RecordingWindow()
    {
        // Freed by hand, as the pointer's own deleter does nothing. The connection is still open
        // at this point, since members are destroyed after this body.
        if (symbols_)
            xcb_key_symbols_free(symbols_.release());
    }
    bool Ready() const { return static_cast<bool>(symbols_); }
    std::uint64_t Id() const { return window_; }
    // Writes the root's active window as a window manager would: this window, or another.
    void SetActive(std::uint32_t window)
    {
        const char* name = "_NET_ACTIVE_WINDOW";
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        // One item of format 32. The Sync after it matters because the typing functions are given
        // the display's name and not this connection: the property must be in place before they
        // look.
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW, 32, 1, &window);
        Sync();
    }
    void MakeActive() { SetActive(window_); }

    // One press or release. `control` is the modifier state the server reports, which is the state
    // just before the event.
    struct Key {
        bool press;
        std::uint32_t keySym;
        bool control;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // The keys received so far, read as the keyboard map gives them; modifier keys left out.
    std::vector<Key> Received()
    {
        // The server sends what happened earlier ahead of its reply, so after this round trip the
        // key events so far lie in xcb's queue. They are added to keys_, which is never emptied:
        // each call returns everything since the window was made.
        Sync();
        while (auto* raw = xcb_poll_for_event(connection_.get())) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            const std::uint8_t type = event->response_type & 0x7f;
            if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
                continue;
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            const std::uint32_t unshifted = xcb_key_symbols_get_keysym(symbols_.get(), key->detail, 0);
            // The symbols from 0xffe1 to 0xffee are the modifier keys, Shift and Control among
            // them. A typed H comes as Shift, left out here, and then as its key with the Shift
            // state set, which is read from the second column below.
            if (unshifted >= 0xffe1 && unshifted <= 0xffee)
                continue;
            const bool shift = (key->state & XCB_MOD_MASK_SHIFT) != 0;
            // Only Shift picks the column here; Caps Lock and other levels are not looked at.
            const std::uint32_t keySym = shift ? xcb_key_symbols_get_keysym(symbols_.get(), key->detail, 1) : unshifted;
            keys_.push_back({type == XCB_KEY_PRESS, keySym, (key->state & XCB_MOD_MASK_CONTROL) != 0});
        }
        return keys_;
    }
    // The server's whole keyboard map, to compare before and after.
    std::string KeyboardMap()
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_.get());
        // The count of keys goes into one byte. Key codes lie between 8 and 255, so at most 248
        // are asked for.
        const Reply<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(
                connection_.get(),
                xcb_get_keyboard_mapping(connection_.get(), setup->min_keycode,
                                         static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
                nullptr),
            &std::free);
        if (!reply)
            return {};
        const auto* symbols = reinterpret_cast<const char*>(xcb_get_keyboard_mapping_keysyms(reply.get()));
        // The length counts symbols of four bytes each. The string is built from a range because
        // the map is full of zero bytes, at which a C string would end.
        return std::string(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()) * 4);
    }

private:
    void Sync()
    {
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

    // Declared first and so destroyed last, after the members that depend on the connection.
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    struct NoFree {
        void operator()(xcb_key_symbols_t*) const {}
    };
    std::unique_ptr<xcb_key_symbols_t, NoFree> symbols_;
    std::vector<Key> keys_;
};

// What Received() should return for plain typing: a press and a release for each symbol, in order,
// without Control.
std::vector<RecordingWindow::Key> Typed(const std::vector<std::uint32_t>& keySyms)
{
    std::vector<RecordingWindow::Key> keys;
    for (const std::uint32_t keySym : keySyms) {
        keys.push_back({true, keySym, false});
        keys.push_back({false, keySym, false});
    }
    return keys;
}

using desktop::InputResult;

TEST(X11Input, TextIsTypedIntoTheFocusedWindowWithTheKeyboardMapUnchanged)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    RecordingWindow target(*server.Display());
    ASSERT_TRUE(target.Ready());
    target.MakeActive();
    const std::string mapBefore = target.KeyboardMap();
    ASSERT_FALSE(mapBefore.empty());

    // The control character \x01 has no key and is skipped, yet the text counts as delivered, with
    // nine keys. The literal is split after it because a hex escape takes in the digits that
    // follow, and \x01a would be read as one character.
    ASSERT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), U"Hi, Z!\t\x01" U"a\n"), InputResult::Delivered);
    EXPECT_EQ(target.Received(), Typed({'H', 'i', ',', ' ', 'Z', '!', 0xff09, 'a', 0xff0d}));
    EXPECT_EQ(target.KeyboardMap(), mapBefore);

    const std::size_t before = target.Received().size();
    // The letters a and b have keys of their own, but the whole text has to be refused before the
    // first of them goes out. This window does not list the ping among its protocols, so the
    // missing characters cannot go through spare keys.
    EXPECT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), U"ab日本"), InputResult::NoKey);
    EXPECT_EQ(target.Received().size(), before) << "nothing of a text with a character without a key";
    EXPECT_EQ(target.KeyboardMap(), mapBefore);
}

TEST(X11Input, NothingIsTypedOrPressedOnceTheTargetIsNoLongerActive)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    RecordingWindow target(*server.Display());
    ASSERT_TRUE(target.Ready());
    // The id after the target's merely has to be a different one; no window needs to have it.
    target.SetActive(static_cast<std::uint32_t>(target.Id() + 1));
    EXPECT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), U"abc"), InputResult::TargetLost);
    EXPECT_EQ(desktop::PressX11Chord(*server.Display(), target.Id(), {desktop::kKeySymControl, 'v'}),
              InputResult::TargetLost);
    target.SetActive(XCB_WINDOW_NONE);
    EXPECT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), U"abc"), InputResult::TargetLost);
    // The target has kept the keyboard focus throughout, so any key sent by mistake would have
    // been recorded here.
    EXPECT_TRUE(target.Received().empty()) << "the focused window got nothing";
}

TEST(X11Input, AChordPressesItsKeysInOrderAndLetsThemGoInReverse)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    RecordingWindow target(*server.Display());
    ASSERT_TRUE(target.Ready());
    target.MakeActive();
    ASSERT_EQ(desktop::PressX11Chord(*server.Display(), target.Id(), {desktop::kKeySymControl, 'v'}),
              InputResult::Delivered);
    // Control is still down when v is released, which shows the reverse order. The events of the
    // Control key itself are left out by Received().
    const std::vector<RecordingWindow::Key> expected{{true, 'v', true}, {false, 'v', true}};
    EXPECT_EQ(target.Received(), expected) << "v with Control held";
    // No map key has this symbol, and a chord is refused as a whole: v's record stays as it was.
    EXPECT_EQ(desktop::PressX11Chord(*server.Display(), target.Id(), {desktop::kKeySymControl, 0x10065e5}),
              InputResult::NoKey);
    EXPECT_EQ(target.Received(), expected);
    EXPECT_EQ(desktop::PressX11Chord(":9999", 1, {'v'}), InputResult::NotSupported);
    EXPECT_EQ(desktop::TypeX11Text(":9999", 1, U"v"), InputResult::NotSupported);
}

// The test's window manager: it takes the active-window requests of the root and, unless it
// refuses, makes the window active.
class ActivatingManager {
public:
    ActivatingManager(const std::string& display, bool refuse)
        : connection_(xcb_connect(display.c_str(), nullptr)), refuse_(refuse)
    {
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        // Requests to a window manager are sent to the root for the client that selected this
        // mask, so this makes the activation message arrive here. The server grants the mask to
        // one client at a time.
        const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &redirect);
        activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
        // Waits until the mask is in force. Without the round trip, a request made over another
        // connection right after the constructor could be sent while nobody is listening.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
        // The thread starts last, when root_ and activeWindow_ have their final values; it reads
        // them without a lock. If the pipe cannot be made there is no thread, and Ready() is
        // false.
        if (::pipe(stop_) == 0)
            thread_ = std::thread([this] { Run(); });
    }
    ~ActivatingManager()
    {
        if (thread_.joinable()) {
            // The thread sleeps in poll without a time limit, so a byte in the pipe is what wakes
            // and ends it. The pipe's ends are closed only after the join, as the thread polls one
            // of them until then.
            const char stop = 1;
            (void)::write(stop_[1], &stop, 1);
            thread_.join();
            ::close(stop_[0]);
            ::close(stop_[1]);
        }
    }
    bool Ready() const { return thread_.joinable(); }
    int Requests() const { return requests_.load(); }
    xcb_window_t Create()
    {
        const xcb_window_t window = xcb_generate_id(connection_.get());
        // The window is created but not mapped, as only its id matters to the activation. Run()
        // uses the same connection from its thread at the same time, which xcb allows.
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, root_, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connection_.get());
        return window;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    void Run()
    {
        pollfd ready[2] = {{xcb_get_file_descriptor(connection_.get()), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        // Sleeps until the server or the destructor has something to say. The second entry is the
        // pipe, and a byte there ends the loop.
        while (::poll(ready, 2, -1) >= 0 && (ready[1].revents & POLLIN) == 0) {
            while (auto* raw = xcb_poll_for_event(connection_.get())) {
                const Reply<xcb_generic_event_t> event(raw, &std::free);
                if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                    continue;
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                if (message->type != activeWindow_)
                    continue;
                // Counted before the refusal, so the test can tell a request that was refused from
                // one that never came.
                ++requests_;
                if (refuse_)
                    continue;
                const std::uint32_t window = message->window;
                // Names the window of the message as the active one, which is the sign the waiting
                // call looks for.
                xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, root_, activeWindow_, XCB_ATOM_WINDOW, 32,
                                    1, &window);
                // This thread makes no round trip that would send the change, so it would stay in
                // the buffer without the flush.
                xcb_flush(connection_.get());
            }
            // When the server is gone the socket keeps reporting itself readable, and the loop
            // would spin without this exit.
            if (xcb_connection_has_error(connection_.get()) != 0)
                return;
        }
    }

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    // Set in the constructor and not changed afterwards, so the thread reads it without a lock.
    bool refuse_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    int stop_[2] = {-1, -1};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

TEST(X11Input, ActivationIsAwaitedUntilTheWindowManagerReportsTheWindowActiveOrTheBound)
{
    // Both answers get a server of their own, so the active window written in the first round
    // cannot be seen in the second.
    for (const bool refuse : {false, true}) {
        desktop::test::VirtualServer server;
        if (!server.Display())
            GTEST_SKIP() << "Xvfb is needed";
        ActivatingManager manager(*server.Display(), refuse);
        ASSERT_TRUE(manager.Ready());
        const xcb_window_t window = manager.Create();
        // A refused request can end only at the bound, so that round pays the full 300 ms. The
        // other round returns as soon as the window is reported active and has the long bound just
        // for slow machines.
        EXPECT_EQ(desktop::ActivateX11WindowAndWait(*server.Display(), window, refuse ? 300 : desktop::test::kPatienceMs),
                  !refuse);
        EXPECT_EQ(manager.Requests(), 1) << refuse;
        // A manager that refuses never writes the property on this new server, so there is no
        // active window at all.
        EXPECT_EQ(desktop::ReadX11ActiveWindow(*server.Display()),
                  refuse ? std::nullopt : std::optional<std::uint64_t>(window));
        if (!refuse) {
            // With a bound of 0 there is no time to wait for a manager, so this succeeds only if
            // the present state is looked at first.
            EXPECT_TRUE(desktop::ActivateX11WindowAndWait(*server.Display(), window, 0)) << "already active";
        }
    }
}

// A program of the test's own as programs behave: it reads each key as it comes, with the
// keyboard map as it is then (read again after the server tells of a change), answers the
// window manager's ping to the root with the mask given (programs differ), and keeps the key
// symbols of the keys pressed. Given a window to focus, it closes instead at the first ping
// and gives the keyboard focus to that window, as a window manager gives it to the next
// program, while the root's active window still names the closed one.
class LiveWindow {
public:
    LiveWindow(const std::string& display, std::uint32_t answerMask, xcb_window_t focusOnClose = XCB_WINDOW_NONE)
        : connection_(xcb_connect(display.c_str(), nullptr)), answerMask_(answerMask), focusOnClose_(focusOnClose)
    {
        if (xcb_connection_has_error(connection_.get()) != 0 || ::pipe(stop_) != 0)
            return;
        xcb_connection_t* link = connection_.get();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(link)).data->root;
        window_ = xcb_generate_id(link);
        // Key releases are not selected, so AwaitKeys() counts one symbol per key typed.
        const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(link, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        protocols_ = Atom("WM_PROTOCOLS");
        ping_ = Atom("_NET_WM_PING");
        // Lists the ping among the window's protocols. This is what AnswersPing looks for, and
        // without it characters the map lacks would have no way in.
        xcb_change_property(link, XCB_PROP_MODE_REPLACE, window_, protocols_, XCB_ATOM_ATOM, 32, 1, &ping_);
        xcb_map_window(link, window_);
        xcb_set_input_focus(link, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        const xcb_atom_t active = Atom("_NET_ACTIVE_WINDOW");
        // There is no window manager on this server, so the window declares itself active; the
        // typing functions refuse a target that is not.
        xcb_change_property(link, XCB_PROP_MODE_REPLACE, root_, active, XCB_ATOM_WINDOW, 32, 1, &window_);
        std::free(xcb_get_input_focus_reply(link, xcb_get_input_focus(link), nullptr));
        symbols_ = xcb_key_symbols_alloc(link);
        // Started after everything else is set up, as the thread uses the atoms, the window and
        // symbols_ without a lock. From here on symbols_ belongs to the thread until it is joined.
        thread_ = std::thread([this] { Run(); });
    }
    ~LiveWindow()
    {
        if (thread_.joinable()) {
            const char stop = 1;
            (void)::write(stop_[1], &stop, 1);
            thread_.join();
        }
        // The pipe may exist without a thread, when the constructor stopped early, so its ends are
        // closed apart from the join. Ends never opened are still -1.
        for (const int end : stop_)
            if (end >= 0)
                ::close(end);
        // Freed after the join, as the thread reads and refreshes this table, and before the
        // connection it was made from is closed.
        if (symbols_ != nullptr)
            xcb_key_symbols_free(symbols_);
    }
    bool Ready() const { return thread_.joinable(); }
    std::uint64_t Id() const { return window_; }
    // The key symbols received, once `count` have come or the patience ran out.
    std::vector<std::uint32_t> AwaitKeys(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // When the patience runs out the keys so far are still returned, so the test can tell how
        // many came and where they went wrong.
        arrived_.wait_for(lock, std::chrono::milliseconds(desktop::test::kPatienceMs),
                          [&] { return keys_.size() >= count; });
        return keys_;
    }
    int Pings() const { return pings_.load(); }
    // The key symbols received before the first ping, once it has come or the patience ran out.
    std::vector<std::uint32_t> AwaitFirstPing()
    {
        std::unique_lock lock(mutex_);
        // pings_ is atomic but is raised under mutex_, so the increase cannot slip in between this
        // check and the sleep and go unnoticed.
        arrived_.wait_for(lock, std::chrono::milliseconds(desktop::test::kPatienceMs), [&] { return pings_ > 0; });
        return keys_;
    }
    // The key symbols received before the window closed, once it has or the patience ran out.
    std::optional<std::vector<std::uint32_t>> AwaitClosed()
    {
        std::unique_lock lock(mutex_);
        // Unlike the other waits this one tells a timeout apart: no value means that the window
        // never closed, an empty list that it closed before any key.
        if (!arrived_.wait_for(lock, std::chrono::milliseconds(desktop::test::kPatienceMs), [&] { return closed_; }))
            return std::nullopt;
        return keys_;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    void Handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAPPING_NOTIFY: {
            // A copy, since the refresh wants a pointer it could write through and the event is
            // const.
            auto mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
            // The new table holds the map as it is when it is fetched, not as it was when a key
            // still waiting in the queue was pressed. A map changed before the earlier keys are
            // handled would therefore make them read as the wrong characters.
            xcb_refresh_keyboard_mapping(symbols_, &mapping);
            break;
        }
        case XCB_KEY_PRESS: {
            const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
            // Column 1 holds the shifted symbol of the key and column 0 the plain one.
            const std::uint32_t keySym =
                xcb_key_symbols_get_keysym(symbols_, key.detail, (key.state & XCB_MOD_MASK_SHIFT) != 0 ? 1 : 0);
            // The modifier keys, which the sender presses only to reach a symbol, are not part of
            // the text.
            if (keySym >= 0xffe1 && keySym <= 0xffee)
                break;
            const std::lock_guard lock(mutex_);
            keys_.push_back(keySym);
            arrived_.notify_all();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            // A copy, because the answer is this same message with its window changed.
            auto message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            // WM_PROTOCOLS messages serve several protocols, and the first data word tells which
            // one is meant.
            if (message.type != protocols_ || message.data.data32[0] != ping_)
                break;
            {
                // Events are handled in the order they came, so every key sent before the ping is
                // in keys_ by now. The inner block gives the lock back before Close(), which takes
                // it again.
                const std::lock_guard lock(mutex_);
                ++pings_;
                arrived_.notify_all();
            }
            // A window that is to close sends no answer, so the sender has to notice the closing
            // itself.
            if (focusOnClose_ != XCB_WINDOW_NONE) {
                Close();
                break;
            }
            // The answer goes to the root with the data words untouched, which still name the
            // pinged window. Only the window field changes.
            message.window = root_;
            // The mask decides who receives the answer: clients that selected one of its bits on
            // the root. With a mask of 0 it goes to the client that created the root, and there is
            // none.
            xcb_send_event(connection_.get(), 0, root_, answerMask_, reinterpret_cast<const char*>(&message));
            xcb_flush(connection_.get());
            break;
        }
        default:
            break;
        }
    }
    void Close()
    {
        xcb_destroy_window(connection_.get(), window_);
        xcb_set_input_focus(connection_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, focusOnClose_, XCB_CURRENT_TIME);
        // The round trip makes sure that the window is gone and the focus has moved before closed_
        // is announced. The lock is taken only afterwards, so no reader is held up by the server.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
        const std::lock_guard lock(mutex_);
        closed_ = true;
        arrived_.notify_all();
    }
    void Run()
    {
        pollfd ready[2] = {{xcb_get_file_descriptor(connection_.get()), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        while (::poll(ready, 2, -1) >= 0 && (ready[1].revents & POLLIN) == 0) {
            // One wake-up may stand for many events, so the queue is emptied before the next poll.
            while (auto* raw = xcb_poll_for_event(connection_.get())) {
                const Reply<xcb_generic_event_t> event(raw, &std::free);
                Handle(*event);
            }
            if (xcb_connection_has_error(connection_.get()) != 0)
                return;
        }
    }

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    std::uint32_t answerMask_;
    xcb_window_t focusOnClose_;
    // Guarded by mutex_, like keys_, and announced through arrived_.
    bool closed_ = false;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t ping_ = XCB_ATOM_NONE;
    xcb_key_symbols_t* symbols_ = nullptr;
    int stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::uint32_t> keys_;
    // Atomic so that Pings() can read it without the lock.
    std::atomic<int> pings_{0};
    std::thread thread_;
};

// The server's whole keyboard map: the symbols per key, then every key's symbols.
std::vector<std::uint32_t> KeyboardMapOf(const std::string& display)
{
    // Uses a connection of its own, so the result is what the server holds and not what some other
    // client of the test remembers.
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display.c_str(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(
            connection.get(),
            xcb_get_keyboard_mapping(connection.get(), setup->min_keycode,
                                     static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
            nullptr),
        &std::free);
    if (!reply)
        return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    // The braces make a list of one element, the number of symbols per key. With it in front, two
    // maps of different widths compare unequal even if their symbols run alike.
    std::vector<std::uint32_t> map{reply->keysyms_per_keycode};
    map.insert(map.end(), symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return map;
}

// More different characters than the map has spare keys, which takes several stretches.
std::u32string ManyKanji(std::size_t count)
{
    std::u32string text;
    // Counts up from U+4E00, so no character repeats: 300 of them end at U+4F2B. Key codes from 8
    // to 255 make 248 keys at most, so 300 characters can never fit into one stretch.
    for (char32_t character = 0x4e00; text.size() < count; ++character)
        text += character;
    return text;
}

TEST(X11Input, CharactersTheMapLacksAreTypedThroughSpareKeysAndTheMapIsPutBack)
{
    // Japanese, a character outside the basic plane, one repeated, and many kanji.
    const std::u32string text = U"a日本\U0001F600日b\t" + ManyKanji(300);
    // The dereference relies on every character of the text having a key symbol.
    std::vector<std::uint32_t> expected;
    for (const char32_t character : text)
        expected.push_back(*desktop::KeySymForCharacter(character));
    // The ping's answer as the window manager's conventions send it, and as Qt does.
    for (const std::uint32_t answerMask :
         {std::uint32_t{XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT},
          std::uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT}}) {
        // A fresh server for each mask, so the second round does not start from a map the first
        // has worked on.
        desktop::test::VirtualServer server;
        if (!server.Display())
            GTEST_SKIP() << "Xvfb is needed";
        LiveWindow target(*server.Display(), answerMask);
        ASSERT_TRUE(target.Ready());
        const std::vector<std::uint32_t> mapBefore = KeyboardMapOf(*server.Display());
        ASSERT_FALSE(mapBefore.empty());

        ASSERT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), text), InputResult::Delivered) << answerMask;
        const std::vector<std::uint32_t> received = target.AwaitKeys(expected.size());
        // The comparison is made outside the macro and reported as the length of the matching
        // start, since printing hundreds of symbols twice would help nobody.
        EXPECT_TRUE(received == expected) << received.size() << " keys of " << expected.size() << ", the first "
                                          << std::mismatch(received.begin(), received.end(), expected.begin(),
                                                           expected.end()).first - received.begin()
                                          << " right";
        // More than 248 different characters need at least two stretches, hence at least two
        // pings.
        EXPECT_GT(target.Pings(), 1) << "one ping after each stretch";
        // Read right after the typing call, so the call must have put the map back before it
        // returned.
        const std::vector<std::uint32_t> mapAfter = KeyboardMapOf(*server.Display());
        EXPECT_TRUE(mapAfter == mapBefore) << "the keyboard map is not as it was: " << mapAfter.size() << " against "
                                           << mapBefore.size() << " entries, the first "
                                           << std::mismatch(mapAfter.begin(), mapAfter.end(), mapBefore.begin(),
                                                            mapBefore.end()).first - mapAfter.begin()
                                           << " the same";
    }
}

// The keyboard map changes another program of the display was told of, up to now.
int MappingChangesSeen(xcb_connection_t* connection)
{
    // The server tells every client of a change to the map, selected or not, so the round trip
    // brings in the notices up to now.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    int changes = 0;
    // The notices counted are taken from the queue, so the next call starts from zero. The test
    // relies on this when it counts the changes of the typing alone.
    while (auto* raw = xcb_poll_for_event(connection)) {
        const Reply<xcb_generic_event_t> event(raw, &std::free);
        const auto& mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(*event);
        // The same notice also covers the modifier and pointer maps, which are not counted here.
        if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY && mapping.request == XCB_MAPPING_KEYBOARD)
            ++changes;
    }
    return changes;
}

TEST(X11Input, EachStretchChangesTheMapWithFewRequestsAndTheWholeMapComesBack)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    const std::unique_ptr<xcb_connection_t, Disconnect> watcher(xcb_connect(server.Display()->c_str(), nullptr));
    ASSERT_EQ(xcb_connection_has_error(watcher.get()), 0);
    std::size_t spare = 0;
    std::size_t requests = 0;
    std::size_t runs = 0;
    {
        // Made and destroyed without lending anything, just to read the counts. The check for 0
        // changes further down shows that this alone leaves the map untouched.
        const desktop::SpareKeys keys(watcher.get());
        spare = keys.Count();
        requests = keys.Requests();
    }
    const std::vector<std::uint32_t> mapBefore = KeyboardMapOf(*server.Display());
    // The runs of neighbouring spare keys, each of which took a request of its own before.
    const std::size_t perKey = mapBefore.at(0);
    const auto empty = [&](std::size_t key) {
        // The first entry of the map is the width, so rows start one later: with 7 symbols per
        // key, key 2 has the entries 15 to 21.
        const auto row = mapBefore.begin() + 1 + static_cast<std::ptrdiff_t>(key * perKey);
        return std::all_of(row, row + static_cast<std::ptrdiff_t>(perKey), [](std::uint32_t symbol) { return symbol == 0; });
    };
    // A run is counted at its first key, the empty one whose neighbour before it is not empty or
    // that has none.
    for (std::size_t key = 0; key < (mapBefore.size() - 1) / perKey; ++key)
        if (empty(key) && (key == 0 || !empty(key - 1)))
            ++runs;
    ASSERT_GT(spare, 1U);
    // The keys of Xvfb's map that change shape when written back lie in three places
    // between its spare keys, which makes four spans of its many runs.
    EXPECT_EQ(requests, 4U) << "spans for " << runs << " runs of spare keys";
    // Joining spare keys across keys that read back alike must save requests against one per run.
    EXPECT_LT(requests, runs);
    ASSERT_EQ(MappingChangesSeen(watcher.get()), 0);

    LiveWindow target(*server.Display(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    ASSERT_TRUE(target.Ready());
    // Three full stretches and one more character. With 100 spare keys that would be 301
    // characters, split into 100, 100, 100 and 1.
    const std::u32string text = ManyKanji(spare * 3 + 1);
    std::vector<std::uint32_t> expected;
    for (const char32_t character : text)
        expected.push_back(*desktop::KeySymForCharacter(character));
    ASSERT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), text), InputResult::Delivered);
    EXPECT_TRUE(target.AwaitKeys(expected.size()) == expected);
    // Four stretches and the map given back, a request a span each; the server may add one
    // notice of the whole map when it first makes its levels anew.
    const int changes = MappingChangesSeen(watcher.get());
    // With four spans, the four stretches and the giving back make 5 * 4 = 20 notices, or 21 with
    // the additional one.
    EXPECT_GE(changes, static_cast<int>(5 * requests));
    EXPECT_LE(changes, static_cast<int>(5 * requests + 1));
    EXPECT_TRUE(KeyboardMapOf(*server.Display()) == mapBefore) << "the keyboard map is not as it was";
}

TEST(X11Input, ATargetThatClosesWhileTypedIntoGetsNoMoreKeysAndNoOtherWindowGetsThem)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    // Made before the target, since its constructor takes the keyboard focus and the target has to
    // take it over. Its id is also needed to make the target.
    RecordingWindow other(*server.Display());
    ASSERT_TRUE(other.Ready());
    LiveWindow target(*server.Display(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                      static_cast<xcb_window_t>(other.Id()));
    ASSERT_TRUE(target.Ready());
    const std::vector<std::uint32_t> mapBefore = KeyboardMapOf(*server.Display());
    const std::u32string text = ManyKanji(300);

    // The root still names the closed window as active, so a look at the active window alone would
    // let the typing go on. The end of the window has to be noticed while its ping is awaited.
    EXPECT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), text), InputResult::TargetLost);
    const std::optional<std::vector<std::uint32_t>> received = target.AwaitClosed();
    ASSERT_TRUE(received) << "the target did not close";
    ASSERT_FALSE(received->empty()) << "the target closed before any key";
    ASSERT_LT(received->size(), text.size()) << "the target closed after the last key";
    // What did arrive must be the start of the text, without gaps or wrong characters.
    for (std::size_t i = 0; i < received->size(); ++i)
        ASSERT_EQ((*received)[i], *desktop::KeySymForCharacter(text[i])) << i;
    // This window has the focus by now and records any key, so a late one would show here.
    EXPECT_TRUE(other.Received().empty()) << "the window given the focus got the rest";
    // The map has to come back on the failing path too, even though the target is gone.
    EXPECT_TRUE(KeyboardMapOf(*server.Display()) == mapBefore) << "the keyboard map is not as it was";
}

TEST(X11Input, ATargetWhoseAnswerToThePingNeverComesGetsNoMoreThanTheFirstStretch)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    // Sent with no event mask, its answers reach no one: a program that has stopped.
    LiveWindow target(*server.Display(), 0);
    ASSERT_TRUE(target.Ready());
    const std::vector<std::uint32_t> mapBefore = KeyboardMapOf(*server.Display());
    const std::u32string text = ManyKanji(300);

    EXPECT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), text), InputResult::TargetLost);
    // The ping follows the keys of its stretch, so the keys read when it has come are the whole
    // first stretch.
    const std::vector<std::uint32_t> received = target.AwaitFirstPing();
    ASSERT_FALSE(received.empty());
    ASSERT_LT(received.size(), text.size()) << "the typing went on without the answer";
    for (std::size_t i = 0; i < received.size(); ++i)
        ASSERT_EQ(received[i], *desktop::KeySymForCharacter(text[i])) << i;
    // A second ping would mean that another stretch had been sent without an answer to the first.
    EXPECT_EQ(target.Pings(), 1);
    EXPECT_TRUE(KeyboardMapOf(*server.Display()) == mapBefore) << "the keyboard map is not as it was";
}

TEST(X11Input, TensOfThousandsOfCharactersArriveWholeAndInOrder)
{
    std::u32string text;
    const std::u32string kanji = ManyKanji(200);
    // A round adds 22, 10 and 2 characters, 34 in all, so the loop stops after 883 rounds at
    // 30022.
    for (std::size_t i = 0; text.size() < 30000; ++i) {
        text += U"The boy reads a book.\t";
        // The start is at most 189, so ten characters always fit into the 200. Steps of 7 move the
        // window along, so the rounds ask for changing sets of spare keys: 0 to 9, then 7 to 16.
        text += kanji.substr((i * 7) % 190, 10);
        text += U"。\n";
    }
    std::vector<std::uint32_t> expected;
    for (const char32_t character : text)
        expected.push_back(*desktop::KeySymForCharacter(character));
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    LiveWindow target(*server.Display(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    ASSERT_TRUE(target.Ready());
    const std::vector<std::uint32_t> mapBefore = KeyboardMapOf(*server.Display());

    ASSERT_EQ(desktop::TypeX11Text(*server.Display(), target.Id(), text), InputResult::Delivered);
    const std::vector<std::uint32_t> received = target.AwaitKeys(expected.size());
    // A separate check, so that lost keys can be told from keys that arrived wrong.
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the first "
                                      << std::mismatch(received.begin(), received.end(), expected.begin(),
                                                       expected.end()).first - received.begin()
                                      << " keys right";
    EXPECT_TRUE(KeyboardMapOf(*server.Display()) == mapBefore) << "the keyboard map is not as it was";
}

TEST(FakeDesktopInput, TheFakeRecordsActivationsChordsAndTextsAndCanRefuse)
{
    desktop::FakeTopLevelWindows fake;
    desktop::TopLevelWindow listed;
    listed.id = 4;
    fake.windows = {listed};
    EXPECT_TRUE(fake.ActivateAndWait(4, 100));
    EXPECT_EQ(fake.active, std::optional<std::uint64_t>(4));
    EXPECT_FALSE(fake.ActivateAndWait(5, 100)) << "not listed";
    fake.refuseActivation = true;
    EXPECT_FALSE(fake.ActivateAndWait(4, 100));
    // The refusal before this left window 4 active from the first call, so input into it is still
    // delivered.
    EXPECT_EQ(fake.PressChord(4, {desktop::kKeySymControl, 'v'}), InputResult::Delivered);
    EXPECT_EQ(fake.TypeText(4, U"ab"), InputResult::Delivered);
    EXPECT_EQ(fake.TypeText(5, U"ab"), InputResult::TargetLost) << "not the active window";
    EXPECT_EQ(fake.PressChord(5, {'v'}), InputResult::TargetLost);
    fake.untypeable = U"日";
    EXPECT_EQ(fake.TypeText(4, U"a日"), InputResult::NoKey);
    // Three activations, one chord and one text. Activations are recorded even when they fail,
    // while input that is turned away is not.
    ASSERT_EQ(fake.actions.size(), 5U);
    EXPECT_EQ(fake.actions[0].kind, desktop::FakeTopLevelWindows::Action::Activate);
    EXPECT_EQ(fake.actions[0].activeThen, std::optional<std::uint64_t>(4));
    EXPECT_EQ(fake.actions[3].keySyms, (std::vector<std::uint32_t>{desktop::kKeySymControl, 'v'}));
    EXPECT_EQ(fake.actions[4].text, U"ab");
    EXPECT_EQ(fake.actions[4].window, 4U);
    // Window 4 is still active, so this shows that `supported` is asked before the target is.
    fake.supported = false;
    EXPECT_EQ(fake.TypeText(4, U"a"), InputResult::NotSupported);
    EXPECT_EQ(fake.PressChord(4, {'v'}), InputResult::NotSupported);
}

} // namespace
