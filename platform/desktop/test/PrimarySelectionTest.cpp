#include "platform/desktop/PrimarySelection.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Holds the primary selection until another client takes it, which it sees as the event that
// tells it the selection is lost.
class SelectionWatcher {
public:
    explicit SelectionWatcher(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
        const xcb_window_t window = xcb_generate_id(connection_.get());
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_.get(), window, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }
    bool WaitUntilTaken()
    {
        pollfd ready{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
                const bool cleared = (event->response_type & 0x7f) == XCB_SELECTION_CLEAR;
                std::free(event);
                if (cleared)
                    return true;
            }
            if (::poll(&ready, 1, desktop::test::kPatienceMs) != 1)
                return false;
        }
    }

private:
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
};

// Makes another client, xclip, the owner of the primary selection with `text`; true once it
// owns it.
bool OwnPrimaryAsAnotherClient(const std::string& display, const std::string& text)
{
    SelectionWatcher watcher(display);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("primary-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << text;
    std::vector<std::string> arguments{"xclip", "-display", display, "-selection", "primary", "-i", file.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Its background part complains when the server ends with the test; that is no news.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (started)
        ::waitpid(pid, &status, 0);
    const bool taken = started && WIFEXITED(status) && WEXITSTATUS(status) == 0 && watcher.WaitUntilTaken();
    std::filesystem::remove(file);
    return taken;
}

TEST(PrimarySelectionTest, AnotherClientsSelectionIsReadWhateverItsSize)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    std::string large;
    while (large.size() < 1'500'000)
        large += "The boy reads a book. 少年は本を読む。\n";
    const std::vector<std::string> cases{"The boy reads a book.", "少年は本を読む。 ü", std::string("a\0b", 3), large};
    for (const std::string& text : cases) {
        ASSERT_TRUE(OwnPrimaryAsAnotherClient(*server.Display(), text));
        const std::string read = desktop::ReadX11PrimarySelection(*server.Display());
        EXPECT_EQ(read.size(), text.size());
        EXPECT_TRUE(read == text) << text.substr(0, 40);
    }
}

TEST(PrimarySelectionTest, WithoutAnOwnerOrAServerTheTextIsEmpty)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    EXPECT_EQ(desktop::ReadX11PrimarySelection(*server.Display()), "");
    EXPECT_EQ(desktop::ReadX11PrimarySelection(":9999"), "");
}

TEST(PrimarySelectionTest, AWaylandDesktopGivesNoSelection)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    ASSERT_TRUE(OwnPrimaryAsAnotherClient(*server.Display(), "selected"));
    const std::string oldDisplay = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", server.Display()->c_str(), 1);
    EXPECT_EQ(desktop::ReadPrimarySelection(), "selected");
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_EQ(desktop::ReadPrimarySelection(), "");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", oldDisplay.c_str(), 1);
}

} // namespace
