// The keys of an X server's keyboard map that yield nothing, lent for a while to characters
// the map has no key for: they are given the characters' key symbols a stretch at a time,
// and yield nothing again when the lending ends. A program that is typed into reads a
// changed map only when it comes to the keys, so the map may change again only once the
// program has answered a ping sent after them. Each change is one request per span of keys
// from spare key to spare key, as every change makes every program read the map again.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

class SpareKeys {
public:
    // Finds the spare keys in the server's keyboard map.
    explicit SpareKeys(xcb_connection_t* connection);
    // Gives back the keys lent.
    ~SpareKeys();
    SpareKeys(const SpareKeys&) = delete;
    SpareKeys& operator=(const SpareKeys&) = delete;

    std::size_t Count() const { return spare_.size(); }
    // The requests each change of the map takes.
    std::size_t Requests() const { return spans_.size(); }
    // The spare key given `keySym` in the stretch being prepared; none when every spare key
    // is given to another one already.
    std::optional<xcb_keycode_t> Lend(std::uint32_t keySym);
    // Writes the stretch into the server's map; the next stretch starts empty.
    void Apply();

private:
    // Gives the spare keys the symbols lent to them, the others none.
    void Write(const std::map<std::uint32_t, xcb_keycode_t>& lent);
    // The symbols of the key at `key` from the first key code, as read at construction.
    const xcb_keysym_t* Row(std::size_t key) const;
    // Whether the key, written back with its own symbols, reads back alike.
    bool ReadsBackAlike(std::size_t key) const;
    // Joins the spare keys into spans that hold only keys that read back alike.
    void FindSpans();

    xcb_connection_t* connection_;
    xcb_keycode_t first_ = 0;
    std::uint8_t perKey_ = 0;
    std::vector<xcb_keysym_t> map_;
    std::vector<xcb_keycode_t> spare_;
    // Each span's first and last key, counted from the first key code.
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    std::map<std::uint32_t, xcb_keycode_t> lent_;
    bool changed_ = false;
};

// Whether the window takes the window manager's ping (_NET_WM_PING in WM_PROTOCOLS).
bool AnswersPing(xcb_connection_t* connection, xcb_window_t window);
// Pings the window and waits, until the deadline, for its answer to the root (which needs
// the root's SubstructureNotify and StructureNotify selected on this connection); false
// without one, and at once when the window is destroyed or unmapped meanwhile or is gone
// already.
bool PingAndAwait(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                  std::chrono::steady_clock::time_point deadline);

} // namespace desktop
