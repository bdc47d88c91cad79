// Makes another X client, xclip, the owner of the primary selection of a test's X server.
#pragma once

#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace desktop::test {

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
            if (::poll(&ready, 1, kPatienceMs) != 1)
                return false;
        }
    }

private:
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
};

// Makes another client, xclip, the owner of the primary selection with `text`; true once it
// owns it.
inline bool OwnPrimaryAsAnotherClient(const std::string& display, const std::string& text)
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
    // The selection lost to it is what tells that it took it: its exit status may already
    // have been collected by a test's child reaper.
    if (started)
        ::waitpid(pid, nullptr, 0);
    const bool taken = started && watcher.WaitUntilTaken();
    std::filesystem::remove(file);
    return taken;
}

} // namespace desktop::test
