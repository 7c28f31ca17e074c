// SPDX-License-Identifier: GPL-3.0-or-later
// The barest yardstick for the screen's lag behind a window: a plain X window, no toolkit and no
// frame synchronisation with the window manager (no _NET_WM_SYNC_REQUEST), whose one rectangle
// (where clickwindow has its button) turns from grey to blue and back, click by click.
// Usage: clickxcb
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint16_t Width = 364, Height = 457;
constexpr xcb_rectangle_t Button{184, 408, 105, 33};

// The whole window after an exposure, only the rectangle after a click.
void draw(xcb_connection_t *c, xcb_window_t window, xcb_gcontext_t gc, bool on, bool all)
{
    const uint32_t background = 0xd0d0d0, button = on ? 0x2040c0 : 0x808080;
    const xcb_rectangle_t whole{0, 0, Width, Height};
    if (all) {
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &background);
        xcb_poly_fill_rectangle(c, window, gc, 1, &whole);
    }
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &button);
    xcb_poly_fill_rectangle(c, window, gc, 1, &Button);
    xcb_flush(c);
}

} // namespace

int main()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, Width, Height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, values);
    const char title[] = "clickwindow";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);

    bool on = false;
    while (xcb_generic_event_t *e = xcb_wait_for_event(c)) {
        switch (e->response_type & 0x7f) {
        case XCB_EXPOSE:
            draw(c, window, gc, on, true);
            break;
        case XCB_BUTTON_PRESS:
            on = !on;
            draw(c, window, gc, on, false);
            break;
        default:
            break;
        }
        std::free(e);
    }
    return 0;
}
