// Owning handles of the xcb objects the X11 backends of this folder hold: the connection,
// the replies and events the library hands over to be freed, and the key symbol tables.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace desktop {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct FreeSymbols {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

} // namespace desktop
