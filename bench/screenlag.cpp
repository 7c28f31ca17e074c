// SPDX-License-Identifier: GPL-3.0-or-later
// How long the screen lags what a window drew: a compositing window manager copies the window's
// own pixels to the screen when it sees fit.
// Usage: screenlag WINDOW X Y W H [TIMEOUT_MS]
// X Y W H count from the window's top-left corner. Per line on standard input (one round) it
// takes the rectangle of the window's own pixels as they are, prints "ready", and then grabs the
// window's pixels and the screen's at the same place in turn, every millisecond or so, until the
// window has drawn something else, held it for 50 ms, and the screen shows the same, or until
// TIMEOUT_MS (default 5000). It prints "WINDOW_MS SCREEN_MS" (milliseconds after "ready" at which
// the window's pixels, then the screen's, first were the final picture) or "WINDOW_MS never",
// or "unchanged" when the window drew nothing new.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> grab(xcb_connection_t *c, xcb_drawable_t from, int x, int y, int w, int h)
{
    std::vector<uint8_t> pixels;
    xcb_get_image_reply_t *r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, from, int16_t(x), int16_t(y),
                                          uint16_t(w), uint16_t(h), ~0u),
                            nullptr);
    if (!r)
        return pixels;
    const uint8_t *data = xcb_get_image_data(r);
    pixels.assign(data, data + xcb_get_image_data_length(r));
    // The byte beyond the colour is undefined on a 24-bit window and 0xff on the screen.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0;
    std::free(r);
    return pixels;
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: screenlag WINDOW X Y W H [TIMEOUT_MS]\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    const double timeoutMs = argc > 6 ? std::atof(argv[6]) : 5000.0;
    // A picture held this long counts as drawn, not as a step on the way.
    constexpr double HeldMs = 50.0;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "screenlag: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    std::string line;
    while (std::getline(std::cin, line)) {
        // Where the window stands now: the window manager may have moved it since the last round.
        xcb_translate_coordinates_reply_t *at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
        if (!at) {
            std::fprintf(stderr, "screenlag: no window 0x%x\n", window);
            return 1;
        }
        const int sx = at->dst_x + x, sy = at->dst_y + y;
        std::free(at);
        const std::vector<uint8_t> before = grab(c, window, x, y, w, h);
        std::printf("ready\n");
        std::fflush(stdout);
        const Clock::time_point start = Clock::now();

        std::vector<uint8_t> last = before;
        double lastSince = -1;   // when the window's pixels became `last`
        double screenSince = -1; // when the screen first showed `last`
        bool done = false;
        while (!done && msSince(start) < timeoutMs) {
            const std::vector<uint8_t> own = grab(c, window, x, y, w, h);
            const double ownAt = msSince(start);
            if (own != last) {
                last = own;
                lastSince = ownAt;
                screenSince = -1;
            }
            if (last == before)
                continue;
            if (screenSince < 0 && grab(c, root, sx, sy, w, h) == last)
                screenSince = msSince(start);
            done = screenSince >= 0 && ownAt - lastSince >= HeldMs;
        }
        if (last == before)
            std::printf("unchanged\n");
        else if (screenSince < 0)
            std::printf("%.1f never\n", lastSince);
        else
            std::printf("%.1f %.1f\n", lastSince, screenSince);
        std::fflush(stdout);
    }
    return 0;
}
