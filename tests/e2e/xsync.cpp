// SPDX-License-Identifier: GPL-3.0-or-later
// Waits until a program has dealt with every input sent to the display before this was started:
// asks one of its windows twice in a row for the window manager's ping (_NET_WM_PING) and waits
// for each answer. A program answers a ping as it reads it, but hands the input read with it on
// to its windows only after that; by the second answer the input before the first is handled.
// Usage: xsync WINDOW_ID [SECONDS]   exit code 0 when answered, 1 when not within SECONDS (30)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: xsync WINDOW_ID [SECONDS]\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30.0;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "xsync: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The answers go to the root window, to those who watch its structure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);

    for (uint32_t round = 1; round <= 2; ++round) {
        // Told apart from other pings by a time no window manager would send.
        const uint32_t stamp = 0x5EC0000u + round;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = protocols;
        request.data.data32[0] = ping;
        request.data.data32[1] = stamp;
        request.data.data32[2] = window;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&request));
        xcb_flush(c);
        bool answered = false;
        while (!answered) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "xsync: window 0x%x did not answer\n", window);
                return 1;
            }
            xcb_generic_event_t *e = xcb_poll_for_event(c);
            if (!e) {
                if (xcb_connection_has_error(c))
                    return 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
                answered = m->data.data32[0] == ping && m->data.data32[1] == stamp;
            }
            std::free(e);
        }
    }
    xcb_disconnect(c);
    return 0;
}
