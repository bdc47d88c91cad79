// Input into another program's window on an X server of the benchmark's own: 1,000
// characters typed until the window has received all their keys (Latin text the keyboard map
// has keys for, and Japanese text typed through spare keys, the window answering the pings
// that pace them), the paste chord until it has received it, and the window list of 1,000
// windows read.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
        const std::uint32_t ping = Atom("_NET_WM_PING");
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, window_, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32,
                            1, &ping);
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
    xcb_atom_t Atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    void Words(const char* property, xcb_atom_t type, const std::uint32_t* words, std::uint32_t count)
    {
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, root_, Atom(property), type, 32, count, words);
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

    // Takes keys and answers pings until `finished` can be read; the key presses seen.
    std::size_t Serve(int finished)
    {
        std::size_t seen = 0;
        pollfd ready[2] = {{xcb_get_file_descriptor(connection_.get()), POLLIN, 0}, {finished, POLLIN, 0}};
        for (;;) {
            while (auto* event = xcb_poll_for_event(connection_.get())) {
                const std::uint8_t type = event->response_type & 0x7f;
                if (type == XCB_KEY_PRESS)
                    ++seen;
                if (type == XCB_CLIENT_MESSAGE)
                    Answer(*reinterpret_cast<xcb_client_message_event_t*>(event));
                std::free(event);
            }
            if (::poll(ready, 2, desktop::test::kPatienceMs) < 1 || (ready[1].revents & POLLIN) != 0)
                break;
        }
        // What came before the typing ended.
        Sync();
        while (auto* event = xcb_poll_for_event(connection_.get())) {
            seen += (event->response_type & 0x7f) == XCB_KEY_PRESS ? 1 : 0;
            std::free(event);
        }
        return seen;
    }

private:
    // The ping goes back to the root, as the window manager's conventions say.
    void Answer(xcb_client_message_event_t message)
    {
        message.window = root_;
        xcb_send_event(connection_.get(), 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_.get());
    }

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

// 1,000 characters of kana and 150 different kanji, none of which the map has a key for.
std::u32string JapaneseTranslation()
{
    const std::u32string kana = U"はをにがのでとも。、";
    std::u32string text;
    for (char32_t kanji = 0; text.size() < 1000; kanji = (kanji + 1) % 150) {
        text += static_cast<char32_t>(0x4e00 + kanji * 7);
        text += kana[kanji % kana.size()];
    }
    text.resize(1000);
    return text;
}

void ThousandJapaneseCharactersTyped(benchmark::State& state)
{
    desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb is needed");
        return;
    }
    Target target(*server.Display());
    const std::u32string text = JapaneseTranslation();
    int finished[2];
    if (::pipe(finished) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    for (auto _ : state) {
        desktop::InputResult result = desktop::InputResult::NotSupported;
        // The target answers the pings that pace the typing while it counts the keys.
        std::thread typist([&] {
            result = desktop::TypeX11Text(*server.Display(), target.Id(), text);
            const char done = 1;
            (void)::write(finished[1], &done, 1);
        });
        const std::size_t seen = target.Serve(finished[0]);
        typist.join();
        char done = 0;
        (void)::read(finished[0], &done, 1);
        if (result != desktop::InputResult::Delivered || seen != text.size()) {
            state.SkipWithError("the keys did not arrive");
            break;
        }
    }
    ::close(finished[0]);
    ::close(finished[1]);
}
BENCHMARK(ThousandJapaneseCharactersTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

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
