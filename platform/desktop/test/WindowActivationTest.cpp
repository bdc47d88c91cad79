/*
 * Tests window activation at two levels: through a recording backend swapped in for the real one,
 * and through the X11 request itself. The X11 case starts a private Xvfb, takes the window
 * manager's place on one connection, and reads back the client message that the activation call
 * sends to the root.
 */
#include "platform/desktop/WindowActivation.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <poll.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(WindowActivationTest, AnInstalledBackendGetsTheRequests)
{
    desktop::RecordingWindowActivationBackend fake;
    desktop::WindowActivationBackend* previous = desktop::SetWindowActivationBackend(&fake);
    desktop::RestoreAndActivateWindow(42);
    desktop::RestoreAndActivateWindow(0x1c00007);
    EXPECT_EQ(fake.requests, (std::vector<std::uint64_t>{42, 0x1c00007}));
    // Puts the earlier backend back before the local fake goes out of scope; the call returns the
    // one it replaces.
    EXPECT_EQ(desktop::SetWindowActivationBackend(previous), &fake);
}

TEST(WindowActivationTest, WithoutAServerTheRequestFails)
{
    EXPECT_FALSE(desktop::RequestX11Activation(":9999", 42));
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

TEST(WindowActivationTest, OnAnXServerTheWindowManagerGetsTheActiveWindowRequest)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    // The test acts as the window manager: it takes the redirected requests of the root.
    int screenNumber = 0;
    // Declared after the server, so it disconnects before the server is ended. xcb_connect reports
    // failure through the connection's error state, not a null pointer.
    const std::unique_ptr<xcb_connection_t, Disconnect> manager(xcb_connect(server.Display()->c_str(), &screenNumber));
    ASSERT_EQ(xcb_connection_has_error(manager.get()), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(manager.get())).data;
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // X lets one client at a time select substructure redirect on a window, so the checked form
    // shows a refusal here.
    ASSERT_EQ(xcb_request_check(manager.get(), xcb_change_window_attributes_checked(manager.get(), screen->root,
                                                                                     XCB_CW_EVENT_MASK, &redirect)),
              nullptr);
    const xcb_window_t window = xcb_generate_id(manager.get());
    xcb_create_window(manager.get(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // Sends the buffered creation out before another connection names the window.
    xcb_flush(manager.get());

    ASSERT_TRUE(desktop::RequestX11Activation(*server.Display(), window));

    pollfd ready{xcb_get_file_descriptor(manager.get()), POLLIN, 0};
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(nullptr, &std::free);
    // Readable bytes need not complete an event, so a null result polls again; a timeout leaves it
    // null.
    while (!event && ::poll(&ready, 1, desktop::test::kPatienceMs) == 1)
        event.reset(xcb_poll_for_event(manager.get()));
    ASSERT_TRUE(event) << "no request reached the window manager";
    // The top bit marks an event sent by a client: 161 & 0x7f is 33, XCB_CLIENT_MESSAGE.
    ASSERT_EQ(event->response_type & 0x7f, XCB_CLIENT_MESSAGE);
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
    const char* name = "_NET_ACTIVE_WINDOW";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(manager.get(), xcb_intern_atom(manager.get(), 1, std::strlen(name), name), nullptr),
        &std::free);
    ASSERT_TRUE(atom);
    EXPECT_EQ(request->type, atom->atom);
    EXPECT_EQ(request->window, window);
    EXPECT_EQ(request->format, 32);
    EXPECT_EQ(request->data.data32[0], 2u) << "asked for by the user";
}

} // namespace
