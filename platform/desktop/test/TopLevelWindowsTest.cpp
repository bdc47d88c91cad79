// The desktop's window list: read from an X server of the test's own, on which the test
// writes what a window manager and its clients would (the stacking list, the active window,
// the window states and types, hints, titles and classes); the desktop without X11; the fake.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/test/VirtualServer.h"

#include "platform/base/test/ScopedVariable.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using desktop::TopLevelWindow;

// Lets a unique_ptr close the connection. xcb_connect gives a non-null object even when it fails,
// and that one must be disconnected too.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A client of the test's server that plays the window manager and the programs.
class Screen {
public:
    // A failed connection shows in xcb_connection_has_error, not as a null pointer. The setup data
    // is read only after that check; otherwise root_ stays XCB_WINDOW_NONE and Ready() is false.
    explicit Screen(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_.get()) == 0)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }
    bool Ready() const { return root_ != XCB_WINDOW_NONE; }
    xcb_window_t Root() const { return root_; }

    // The id is made on the client's side, so it can be used in further requests at once, before
    // the server has seen the window. An unmapped window exists and can carry properties, but is
    // not viewable.
    xcb_window_t Create(bool mapped)
    {
        const xcb_window_t window = xcb_generate_id(connection_.get());
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, root_, 0, 0, 100, 80, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (mapped)
            xcb_map_window(connection_.get(), window);
        return window;
    }
    // Removes the window alone: its id stays in any list already written to the root.
    void Destroy(xcb_window_t window) { xcb_destroy_window(connection_.get(), window); }
    // Asks the server and waits for the answer. The 0 (only_if_exists) makes the server create a
    // name it does not know yet, so XCB_ATOM_NONE comes back only when the request fails. The
    // reply is malloc'ed by xcb, hence std::free as the deleter.
    xcb_atom_t Atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // Replaces the whole property. With format 32 the length counts words, not bytes: a list of
    // ten windows is passed as 10. The request is only queued; call Sync() before another
    // connection reads it.
    void Words(xcb_window_t window, const char* property, xcb_atom_t type, const std::vector<std::uint32_t>& words)
    {
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, window, Atom(property), type, 32,
                            static_cast<std::uint32_t>(words.size()), words.data());
    }
    void Atoms(xcb_window_t window, const char* property, const std::vector<const char*>& names)
    {
        std::vector<std::uint32_t> atoms;
        for (const char* name : names)
            atoms.push_back(Atom(name));
        Words(window, property, XCB_ATOM_ATOM, atoms);
    }
    // Takes an atom, not a name, so predefined ones such as XCB_ATOM_WM_NAME need no round trip.
    // The length comes from size(), which keeps embedded NULs.
    void Bytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& bytes)
    {
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }
    // Waits until the server has done everything asked so far.
    void Sync()
    {
        // The server handles one connection's requests in order, so the reply to this query means
        // that those before it are done. Waiting for it also flushes xcb's output buffer; the
        // focus itself is of no interest and is freed unread.
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

private:
    // When this closes, the server destroys the windows created through it, so a Screen has to
    // live for as long as a test reads its windows.
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

// The baseline is a viewable window with the other flags at their defaults; a test then changes
// just the fields in which its window differs.
TopLevelWindow Expected(xcb_window_t id, const std::string& title, const std::string& instance,
                        const std::string& className)
{
    TopLevelWindow window;
    window.id = id;
    window.viewable = true;
    window.title = title;
    window.instanceName = instance;
    window.className = className;
    return window;
}

// Gives almost every window one trait of its own, so that a wrong field in the result points to
// the property it was read from. The windows are then read back by display name, through desktop's
// own functions.
TEST(TopLevelWindows, AnXServersWindowsComeTopFirstWithTheirStatesTitlesAndClasses)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    Screen screen(*server.Display());
    ASSERT_TRUE(screen.Ready());
    const xcb_atom_t utf8 = screen.Atom("UTF8_STRING");

    const xcb_window_t plain = screen.Create(true);
    screen.Bytes(plain, screen.Atom("_NET_WM_NAME"), utf8, "Écrire — notes");
    // The expected title is the one in _NET_WM_NAME, so this older property must lose when both
    // are set.
    screen.Bytes(plain, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "old name");
    // Instance and class, each ended by a NUL: 5 + 1 + 5 + 1 = 12 bytes. Without the length the
    // string would stop after "gedit".
    screen.Bytes(plain, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("gedit\0Gedit\0", 12));
    const xcb_window_t above = screen.Create(true);
    screen.Atoms(above, "_NET_WM_STATE", {"_NET_WM_STATE_ABOVE"});
    const xcb_window_t minimised = screen.Create(false);
    screen.Atoms(minimised, "_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"});
    const xcb_window_t refusing = screen.Create(true);
    // By the ICCCM the first word says which fields count: 1 marks the input field as given, and
    // the 0 after it says that the window does not want the keyboard focus.
    screen.Words(refusing, "WM_HINTS", XCB_ATOM_WM_HINTS, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    const xcb_window_t takesFocus = screen.Create(true);
    screen.Words(takesFocus, "WM_HINTS", XCB_ATOM_WM_HINTS, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    // Same hints as the window before, but with WM_TAKE_FOCUS the program sets the focus itself,
    // so this window is expected not to count as refusing input.
    screen.Atoms(takesFocus, "WM_PROTOCOLS", {"WM_TAKE_FOCUS"});
    const xcb_window_t longTitle = screen.Create(true);
    // Invalid as UTF-8 in two ways: 0xff never occurs in it, and 0xc3 needs a continuation byte,
    // which "(" is not. The 3000 + 2 + 3000 = 6002 bytes must come back unchanged and uncut.
    const std::string notUtf8 = std::string(3000, '\xff') + "\xc3(" + std::string(3000, 'a');
    screen.Bytes(longTitle, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, notUtf8);
    const xcb_window_t dock = screen.Create(true);
    screen.Atoms(dock, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DOCK"});
    const xcb_window_t own = screen.Create(true);
    // The test's own process id is what makes ownProcess true for this window.
    screen.Words(own, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(::getpid())});
    const xcb_window_t unmapped = screen.Create(false);
    const xcb_window_t gone = screen.Create(true);
    // Destroyed but still named in the stacking list below, as when a window closes before the
    // list is rewritten. Ten ids are listed and nine windows expected.
    screen.Destroy(gone);
    // Bottom to top, as the window manager writes it.
    screen.Words(screen.Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW,
                 {plain, above, minimised, refusing, takesFocus, gone, longTitle, dock, own, unmapped});
    screen.Words(screen.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {refusing});
    // The functions under test get only the display's name and so cannot share this connection.
    // The server keeps no order between connections, so the writes must be finished before the
    // reads start.
    screen.Sync();

    TopLevelWindow expectedAbove = Expected(above, "", "", "");
    expectedAbove.keptAbove = true;
    TopLevelWindow expectedMinimised = Expected(minimised, "", "", "");
    expectedMinimised.viewable = false;
    expectedMinimised.minimised = true;
    TopLevelWindow expectedRefusing = Expected(refusing, "", "", "");
    expectedRefusing.refusesInput = true;
    TopLevelWindow expectedDock = Expected(dock, "", "", "");
    expectedDock.desktopOrDock = true;
    TopLevelWindow expectedOwn = Expected(own, "", "", "");
    expectedOwn.ownProcess = true;
    TopLevelWindow expectedUnmapped = Expected(unmapped, "", "", "");
    expectedUnmapped.viewable = false;
    // The written list reversed, without the destroyed window: unmapped was written last and so
    // comes first, plain was written first and comes last.
    const std::vector<TopLevelWindow> expected{expectedUnmapped,
                                               expectedOwn,
                                               expectedDock,
                                               Expected(longTitle, notUtf8, "", ""),
                                               Expected(takesFocus, "", "", ""),
                                               expectedRefusing,
                                               expectedMinimised,
                                               expectedAbove,
                                               Expected(plain, "Écrire — notes", "gedit", "Gedit")};

    const std::optional<std::vector<TopLevelWindow>> read = desktop::ReadX11Stacking(*server.Display());
    ASSERT_TRUE(read);
    // Fatal on a mismatch, because the loop below indexes the result by the expected size.
    ASSERT_EQ(read->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ((*read)[i], expected[i]) << "window " << i << " from the top";
    EXPECT_EQ(desktop::ReadX11ActiveWindow(*server.Display()), std::optional<std::uint64_t>(refusing));
    // The last expected entry is plain, the bottom window; describing it alone must agree with its
    // entry in the list.
    EXPECT_EQ(desktop::DescribeX11Window(*server.Display(), plain), expected.back());
    EXPECT_EQ(desktop::DescribeX11Window(*server.Display(), gone), std::nullopt);

    // The property still exists here but holds no window, which must read as nullopt and not as a
    // window with id 0.
    screen.Words(screen.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_WINDOW_NONE});
    screen.Sync();
    EXPECT_EQ(desktop::ReadX11ActiveWindow(*server.Display()), std::nullopt);
}

// A list of 3000 ids is 12,000 bytes of property data. Comparing the size and both ends shows a
// list that was cut short or not reversed.
TEST(TopLevelWindows, ThousandsOfWindowsAreAllRead)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    Screen screen(*server.Display());
    ASSERT_TRUE(screen.Ready());
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 3000; ++i)
        ids.push_back(screen.Create(true));
    screen.Words(screen.Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, ids);
    screen.Sync();
    const std::optional<std::vector<TopLevelWindow>> read = desktop::ReadX11Stacking(*server.Display());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), ids.size());
    EXPECT_EQ(read->front().id, ids.back());
    EXPECT_EQ(read->back().id, ids.front());
}

TEST(TopLevelWindows, WithoutAServerOrOnWaylandNothingIsTold)
{
    EXPECT_EQ(desktop::ReadX11Stacking(":9999"), std::nullopt);
    EXPECT_EQ(desktop::ReadX11ActiveWindow(":9999"), std::nullopt);
    struct Case {
        const char* display;
        const char* wayland;
    };
    // The first two cases name no X display. The third names one, but beside a Wayland display,
    // which must be enough to make the backend unsupported.
    for (const Case& c : {Case{nullptr, nullptr}, Case{"", nullptr}, Case{":0", "wayland-0"}}) {
        ScopedVariable display("DISPLAY", c.display);
        ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
        desktop::TopLevelWindowsBackend& windows = desktop::DesktopTopLevelWindows();
        EXPECT_FALSE(windows.Supported());
        EXPECT_TRUE(windows.Stacking().empty());
        EXPECT_EQ(windows.ActiveWindow(), std::nullopt);
        EXPECT_EQ(windows.Describe(1), std::nullopt);
        // An unsupported desktop gives a null watch, so callers have to test the pointer.
        EXPECT_EQ(windows.WatchActiveWindow([](std::optional<std::uint64_t>) {}), nullptr);
    }
}

// What a watch told, kept for the test's thread.
class ToldWindows {
public:
    // The returned function holds a bare pointer to this object, which must therefore outlive the
    // watch. The test declares told before watch, so the watch is destroyed first even when an
    // assertion leaves early.
    desktop::ActiveWindowChanged Receiver()
    {
        return [this](std::optional<std::uint64_t> window) {
            const std::lock_guard lock(mutex_);
            told_.push_back(window);
            arrived_.notify_all();
        };
    }
    // Waits until `count` changes were told; what was told by then.
    std::vector<std::optional<std::uint64_t>> AwaitCount(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // Returns at once if enough has been told already. After a timeout the shorter history is
        // returned, so the caller's comparison fails instead of the test hanging.
        arrived_.wait_for(lock, std::chrono::milliseconds(desktop::test::kPatienceMs),
                          [&] { return told_.size() >= count; });
        return told_;
    }

private:
    // Guards told_, which a watch may fill from another thread while the test waits or copies it.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::optional<std::uint64_t>> told_;
};

TEST(TopLevelWindows, TheWatchTellsOfEachNewActiveWindowAndNothingOnceGone)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    Screen screen(*server.Display());
    ASSERT_TRUE(screen.Ready());
    const xcb_window_t first = screen.Create(true);
    const xcb_window_t second = screen.Create(true);
    ToldWindows told;
    std::unique_ptr<desktop::ActiveWindowWatch> watch = desktop::WatchX11ActiveWindow(*server.Display(), told.Receiver());
    ASSERT_NE(watch, nullptr);
    // Changes a root property other than the active window while the watch runs. If it were told,
    // the first history compared below would hold an entry too many.
    screen.Words(screen.Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {first, second});
    // The watch reads the value when it hears of a change: each is awaited before the next.
    std::vector<std::optional<std::uint64_t>> expected;
    // The third value clears the active window and must be told as nullopt, so the history ends as
    // first, second, nullopt.
    for (const xcb_window_t active : {first, second, xcb_window_t{XCB_WINDOW_NONE}}) {
        screen.Words(screen.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {active});
        screen.Sync();
        expected.push_back(active == XCB_WINDOW_NONE ? std::nullopt : std::optional<std::uint64_t>(active));
        // Compares the whole history, not just the newest entry, so a change told twice or out of
        // order fails as well.
        EXPECT_EQ(told.AwaitCount(expected.size()), expected) << "other properties of the root are not told";
    }
    // The watch must be gone before the next write, whose value must not reach the history.
    watch.reset();
    screen.Words(screen.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {first});
    screen.Sync();
    // A count of 0 is met at once, so this takes the history as it stands: still the three entries
    // from the loop.
    EXPECT_EQ(told.AwaitCount(0), expected);
    EXPECT_EQ(desktop::WatchX11ActiveWindow(":9999", told.Receiver()), nullptr);
}

// The receiver fills a plain vector with no lock or wait, so the test relies on SetActive having
// called it by the time it returns.
TEST(TopLevelWindows, TheFakesActiveWindowIsToldToItsWatches)
{
    desktop::FakeTopLevelWindows fake;
    std::vector<std::optional<std::uint64_t>> told;
    std::unique_ptr<desktop::ActiveWindowWatch> watch =
        fake.WatchActiveWindow([&](std::optional<std::uint64_t> window) { told.push_back(window); });
    ASSERT_NE(watch, nullptr);
    fake.SetActive(5);
    fake.SetActive(std::nullopt);
    EXPECT_EQ(fake.active, std::nullopt);
    watch.reset();
    // With the watch destroyed, 6 becomes the fake's active window but is not added to told, which
    // keeps 5 and nullopt.
    fake.SetActive(6);
    EXPECT_EQ(told, (std::vector<std::optional<std::uint64_t>>{5, std::nullopt}));
    EXPECT_EQ(fake.active, std::optional<std::uint64_t>(6));
    fake.supported = false;
    EXPECT_EQ(fake.WatchActiveWindow([](std::optional<std::uint64_t>) {}), nullptr);
}

// Installing a fake swaps a backend shared by the whole process. The setter returns the one it
// replaces, which the test keeps to put back at its end.
TEST(TopLevelWindows, AnInstalledFakeIsTheDesktopUntilRemoved)
{
    desktop::FakeTopLevelWindows fake;
    fake.windows = {Expected(7, "seven", "a", "A"), Expected(9, "nine", "b", "B")};
    fake.active = 9;
    desktop::TopLevelWindowsBackend* previous = desktop::SetTopLevelWindowsBackend(&fake);
    desktop::TopLevelWindowsBackend& windows = desktop::DesktopTopLevelWindows();
    EXPECT_TRUE(windows.Supported());
    EXPECT_EQ(windows.Stacking(), fake.windows);
    EXPECT_EQ(windows.ActiveWindow(), std::optional<std::uint64_t>(9));
    EXPECT_EQ(windows.Describe(7), fake.windows.front());
    EXPECT_EQ(windows.Describe(8), std::nullopt);
    // The windows stay in the fake's list, yet an unsupported fake must answer as a desktop
    // without one: nothing stacked, and id 7 no longer described.
    fake.supported = false;
    EXPECT_TRUE(windows.Stacking().empty());
    EXPECT_EQ(windows.Describe(7), std::nullopt);
    // Puts the earlier backend back while the fake is still alive; the installed pointer refers to
    // a local of this test.
    EXPECT_EQ(desktop::SetTopLevelWindowsBackend(previous), &fake);
}

} // namespace
