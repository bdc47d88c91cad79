// Input into another program's window on an X server of the benchmark's own: 1,000
// characters typed until the window has received all their keys, the paste chord until it
// has received it, and the window list of 1,000 windows read.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A client of the server: the window that takes the keys, active and focused, and the
// window manager's properties on the root.
class Target {
public:
    explicit Target(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        window_ = Create(XCB_EVENT_MASK_KEY_PRESS);
        xcb_set_input_focus(connection_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        const std::uint32_t active = window_;
        Words("_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, &active, 1);
        Sync();
    }
    bool Ready() const { return window_ != XCB_WINDOW_NONE; }
    std::uint64_t Id() const { return window_; }

    xcb_window_t Create(std::uint32_t events)
    {
        const xcb_window_t window = xcb_generate_id(connection_.get());
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window, root_, 0, 0, 100, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection_.get(), window);
        return window;
    }
    void Words(const char* property, xcb_atom_t type, const std::uint32_t* words, std::uint32_t count)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                connection_.get(),
                xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(property)), property),
                nullptr),
            &std::free);
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, root_, atom->atom, type, 32, count, words);
    }
    void Sync()
    {
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }
    // Waits until `count` key presses have arrived; false when they stop coming.
    bool AwaitPresses(std::size_t count)
    {
        std::size_t seen = 0;
        pollfd ready{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        while (seen < count) {
            while (auto* event = xcb_poll_for_event(connection_.get())) {
                if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                    ++seen;
                std::free(event);
            }
            if (seen < count && ::poll(&ready, 1, desktop::test::kPatienceMs) != 1)
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

// 1,000 characters of lower-case text with blanks, which the map types without Shift.
std::u32string Translation()
{
    std::u32string text;
    while (text.size() < 1000)
        text += U"the boy reads a book ";
    text.resize(1000);
    return text;
}

void ThousandCharactersTyped(benchmark::State& state)
{
    desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb is needed");
        return;
    }
    Target target(*server.Display());
    const std::u32string text = Translation();
    for (auto _ : state) {
        if (desktop::TypeX11Text(*server.Display(), target.Id(), text) != desktop::InputResult::Delivered ||
            !target.AwaitPresses(text.size())) {
            state.SkipWithError("the keys did not arrive");
            return;
        }
    }
}
BENCHMARK(ThousandCharactersTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

void PasteChordPressed(benchmark::State& state)
{
    desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb is needed");
        return;
    }
    Target target(*server.Display());
    for (auto _ : state) {
        if (desktop::PressX11Chord(*server.Display(), target.Id(), {desktop::kKeySymControl, 'v'}) !=
                desktop::InputResult::Delivered ||
            !target.AwaitPresses(2)) {
            state.SkipWithError("the chord did not arrive");
            return;
        }
    }
}
BENCHMARK(PasteChordPressed)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThousandWindowsListed(benchmark::State& state)
{
    desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb is needed");
        return;
    }
    Target target(*server.Display());
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 1000; ++i)
        ids.push_back(target.Create(0));
    target.Words("_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, ids.data(), static_cast<std::uint32_t>(ids.size()));
    target.Sync();
    for (auto _ : state) {
        const std::optional<std::vector<desktop::TopLevelWindow>> windows = desktop::ReadX11Stacking(*server.Display());
        if (!windows || windows->size() != ids.size()) {
            state.SkipWithError("the list was not read whole");
            return;
        }
    }
}
BENCHMARK(ThousandWindowsListed)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
