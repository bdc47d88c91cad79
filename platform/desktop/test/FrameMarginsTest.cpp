// The window manager's frame margins of a window: openbox's own answer for a window it has
// not framed yet, which is the frame it then puts around it; on a server without a window
// manager, the margins the test writes as one would, and no answer where none comes.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/test/VirtualServer.h"

#include "platform/base/test/ScopedVariable.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using desktop::FrameMargins;

// Closes the connection a unique_ptr holds. xcb_connect returns an object even when connecting
// fails, and that one has to be disconnected too, so no check is needed here.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A client of the test's server that makes windows and writes properties as a window
// manager would, and waits for the events the server sends it.
class Client {
public:
    explicit Client(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_.get()) == 0)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }
    bool Ready() const { return root_ != XCB_WINDOW_NONE; }
    xcb_connection_t* Get() const { return connection_.get(); }
    xcb_window_t Root() const { return root_; }

    xcb_window_t Create(std::uint32_t eventMask)
    {
        const xcb_window_t window = xcb_generate_id(connection_.get());
        // The openbox test later adds the margins to this size of 120 by 60. The window is not
        // mapped here, so a window manager has had no request to show it yet.
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, root_, 10, 10, 120, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
        Sync();
        return window;
    }
    xcb_atom_t Atom(const char* name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    void Words(xcb_window_t window, const char* property, xcb_atom_t type, const std::vector<std::uint32_t>& words)
    {
        // With format 32 the length counts words, not bytes. An empty list still writes a
        // property, one of no items, and so replaces what an earlier case wrote.
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, window, Atom(property), type, 32,
                            static_cast<std::uint32_t>(words.size()), words.data());
        Sync();
    }
    void Sync()
    {
        // The server handles a connection's requests in order, so a reply to this one means that
        // those before it are done. ReadX11FrameMargins is given the display's name and not this
        // connection; without the round trip it could look before the window or its property is
        // there.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }
    // Sends what was asked and reads events until one passes `wanted`; false at the bound.
    bool AwaitEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted)
    {
        // Requests such as xcb_map_window lie in xcb's buffer until something sends them. Without
        // the flush the awaited event might never come.
        xcb_flush(connection_.get());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(desktop::test::kPatienceMs);
        pollfd ready{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        for (;;) {
            // The queue is emptied before each poll, since xcb may already have read events from
            // the socket, during a Sync for instance, and poll does not report those. Events that
            // do not pass `wanted` are dropped, so a later call cannot find them.
            while (auto* raw = xcb_poll_for_event(connection_.get())) {
                const Reply<xcb_generic_event_t> event(raw, &std::free);
                if (wanted(*event))
                    return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) < 0)
                return false;
        }
    }
    // The window's place inside its top-level ancestor (the frame, under a window manager)
    // and that ancestor's size.
    struct Framing {
        int left = 0;
        int top = 0;
        int frameWidth = 0;
        int frameHeight = 0;
    };
    // Climbs from the window to the ancestor whose parent is the root and measures against that
    // one. A window nobody has framed is itself that ancestor, so one from Create() gives 0, 0,
    // 120 and 60. There is no value when the window is gone.
    std::optional<Framing> FramingOf(xcb_window_t window)
    {
        xcb_window_t top = window;
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_.get(), xcb_query_tree(connection_.get(), top), nullptr), &std::free);
            if (!tree)
                return std::nullopt;
            if (tree->parent == root_)
                break;
            top = tree->parent;
        }
        // The window's own origin, translated into the ancestor's coordinates, is the left and top
        // margin: an origin that lands at 4, 22 has 4 to its left and 22 above it.
        const Reply<xcb_translate_coordinates_reply_t> inside(
            xcb_translate_coordinates_reply(connection_.get(), xcb_translate_coordinates(connection_.get(), window, top, 0, 0),
                                            nullptr),
            &std::free);
        const Reply<xcb_get_geometry_reply_t> frame(
            xcb_get_geometry_reply(connection_.get(), xcb_get_geometry(connection_.get(), top), nullptr), &std::free);
        if (!inside || !frame)
            return std::nullopt;
        return Framing{inside->dst_x, inside->dst_y, frame->width, frame->height};
    }

private:
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

std::uint8_t EventType(const xcb_generic_event_t& event)
{
    // The top bit marks an event that a client sent through the server, so 0x93 and 0x13 both
    // count as XCB_MAP_NOTIFY.
    return event.response_type & 0x7f;
}

// openbox on the display, ended with the object.
class Openbox {
public:
    explicit Openbox(const std::string& display)
    {
        // The child gets its environment from environ at the spawn, so DISPLAY needs to be set
        // only until the constructor ends.
        const ScopedVariable variable("DISPLAY", display.c_str());
        char* arguments[] = {const_cast<char*>("openbox"), nullptr};
        if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, arguments, environ) != 0)
            pid_ = -1;
    }
    ~Openbox()
    {
        // The wait collects the child and means that openbox has ended before the client and the
        // server, declared ahead of it in the test, are destroyed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

TEST(FrameMargins, OpenboxTellsTheFrameOfAWindowNotYetShownAndThenPutsThatFrameAroundIt)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    Client client(*server.Display());
    ASSERT_TRUE(client.Ready());
    // openbox frames the windows already shown as it starts, after which it answers
    // requests; a request sent while it starts may be lost.
    const xcb_window_t first = client.Create(XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_map_window(client.Get(), first);
    client.Sync();
    Openbox openbox(*server.Display());
    ASSERT_TRUE(openbox.Started()) << "openbox is needed";
    ASSERT_TRUE(client.AwaitEvent([&](const xcb_generic_event_t& event) {
        return EventType(event) == XCB_REPARENT_NOTIFY &&
               reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window == first;
    })) << "openbox did not take the screen";

    const xcb_window_t window = client.Create(XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // The window is still unmapped, so these margins are a forecast, kept in `told` to be held
    // against the real frame further down.
    const std::optional<FrameMargins> told = desktop::ReadX11FrameMargins(*server.Display(), window, 5000);
    ASSERT_TRUE(told) << "openbox told no margins";
    // Margins of zero would let the later comparisons pass without any frame.
    EXPECT_GT(told->top, 0) << "openbox's frame has a title bar";
    EXPECT_EQ(desktop::ReadX11FrameMargins(*server.Display(), window, 5000), told) << "asked again";

    xcb_map_window(client.Get(), window);
    ASSERT_TRUE(client.AwaitEvent([&](const xcb_generic_event_t& event) {
        return EventType(event) == XCB_MAP_NOTIFY &&
               reinterpret_cast<const xcb_map_notify_event_t&>(event).window == window;
    }))
        << "openbox did not show the window";
    const std::optional<Client::Framing> framing = client.FramingOf(window);
    ASSERT_TRUE(framing);
    EXPECT_EQ(framing->left, told->left);
    EXPECT_EQ(framing->top, told->top);
    // The frame is as wide as the window and both side margins: with 1 on the left and 1 on the
    // right, 122 for the 120.
    EXPECT_EQ(framing->frameWidth, 120 + told->left + told->right);
    EXPECT_EQ(framing->frameHeight, 60 + told->top + told->bottom);
    EXPECT_EQ(desktop::ReadX11FrameMargins(*server.Display(), window, 5000), told) << "once framed";
}

TEST(FrameMargins, TheWindowsPropertyIsReadAndWithoutAnAnswerThereAreNone)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    Client client(*server.Display());
    ASSERT_TRUE(client.Ready());
    const std::string& display = *server.Display();
    struct Case {
        const char* what;
        // Left, right, top and bottom, in the order of _NET_FRAME_EXTENTS. An empty list means
        // that the property is not written at all.
        std::vector<std::uint32_t> extents;
        // The root lists the request, but no window manager is there to answer it.
        bool requestListed;
        std::optional<FrameMargins> expected;
    };
    // Four zeros are an answer, that of a window without a frame, and must differ from no answer.
    // Three words, or a value such as 0x80000000 that does not fit a signed 32-bit integer, must
    // give none rather than some of the margins.
    const Case cases[] = {
        {"set", {4, 5, 22, 6}, false, FrameMargins{4, 5, 22, 6}},
        {"set to none", {0, 0, 0, 0}, true, FrameMargins{}},
        {"three margins", {4, 5, 22}, false, std::nullopt},
        {"past any frame", {4, 5, 0x80000000U, 6}, false, std::nullopt},
        {"unset, the request unknown", {}, false, std::nullopt},
        {"unset, the request unanswered", {}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        client.Words(client.Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM,
                     c.requestListed ? std::vector<std::uint32_t>{client.Atom("_NET_REQUEST_FRAME_EXTENTS")}
                                     : std::vector<std::uint32_t>{});
        // A new window for each case, so that no margins of the case before are left on it. The
        // root is shared, which is why its list is written anew each time.
        const xcb_window_t window = client.Create(0);
        if (!c.extents.empty())
            client.Words(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, c.extents);
        EXPECT_EQ(desktop::ReadX11FrameMargins(display, window, 200), c.expected) << c.what;
    }
    const xcb_window_t gone = client.Create(0);
    // Good margins are set first, so that the missing window alone explains the missing answer.
    client.Words(gone, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {1, 1, 20, 1});
    xcb_destroy_window(client.Get(), gone);
    client.Sync();
    EXPECT_EQ(desktop::ReadX11FrameMargins(display, gone, 200), std::nullopt) << "a window that is gone";
    EXPECT_EQ(desktop::ReadX11FrameMargins(display, 0, 200), std::nullopt);
    // Window ids have 32 bits. Cut down to them, 1 << 33 would become 0.
    EXPECT_EQ(desktop::ReadX11FrameMargins(display, 1ULL << 33, 200), std::nullopt);
    EXPECT_EQ(desktop::ReadX11FrameMargins(":9999", 5, 200), std::nullopt) << "no server";
}

TEST(FrameMargins, TheFakeTellsItsScriptedMarginsAndTheSilentDesktopNone)
{
    desktop::FakeTopLevelWindows fake;
    EXPECT_EQ(fake.FrameMarginsOf(5, 100), std::nullopt);
    fake.frameMargins = FrameMargins{1, 1, 20, 1};
    EXPECT_EQ(fake.FrameMarginsOf(5, 100), fake.frameMargins);
    fake.supported = false;
    EXPECT_EQ(fake.FrameMarginsOf(5, 100), std::nullopt);

    // Lasts until the test ends, so the real desktop is asked without the display the test itself
    // may be running on.
    const ScopedVariable noDisplay("DISPLAY", nullptr);
    EXPECT_EQ(desktop::DesktopTopLevelWindows().FrameMarginsOf(5, 100), std::nullopt);
}

} // namespace
