// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a rectangle of a window every few milliseconds: how long something stays in view.
// Usage: sampler WINDOW X Y W H MILLISECONDS [CHANGE.ppm]
// X Y W H count from the window's top-left corner. The window's own pixels are read: what the
// program drew there (a compositing window manager shows them on the screen as it sees fit).
// Grabs the rectangle once as the reference and prints "ready"; on a line on standard input it
// notes the time (t = 0), prints "go" and grabs again and again for MILLISECONDS, printing per
// grab the milliseconds since t = 0 at which the grab was complete, and "same" or "other" as it
// equals the reference or not. The first grab that differs and stays so in the next grab (a
// finished drawing) is written to CHANGE.ppm.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Grab {
    std::vector<uint8_t> pixels;
    bool ok = false;
};

Grab grab(xcb_connection_t *c, xcb_window_t root, int x, int y, int w, int h)
{
    Grab g;
    xcb_get_image_reply_t *r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y),
                                          uint16_t(w), uint16_t(h), ~0u),
                            nullptr);
    // Four bytes a pixel, blue first, as every 24- and 32-bit visual of the X servers here has.
    if (!r || (r->depth != 24 && r->depth != 32)) {
        std::free(r);
        return g;
    }
    const uint8_t *data = xcb_get_image_data(r);
    g.pixels.assign(data, data + xcb_get_image_data_length(r));
    g.ok = true;
    std::free(r);
    return g;
}

// Writes 32-bit BGRx pixels as a binary PPM.
void writePpm(const char *path, const Grab &g, int w, int h)
{
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (std::size_t i = 0; i + 3 < g.pixels.size(); i += 4) {
        const uint8_t rgb[3] = {g.pixels[i + 2], g.pixels[i + 1], g.pixels[i]};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: sampler WINDOW X Y W H MILLISECONDS [CHANGE.ppm]\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    const double span = std::atof(argv[6]);
    const char *change = argc > 7 ? argv[7] : nullptr;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "sampler: cannot open the display\n");
        return 2;
    }
    const Grab reference = grab(c, window, x, y, w, h);
    if (!reference.ok) {
        std::fprintf(stderr, "sampler: cannot grab %dx%d+%d+%d\n", w, h, x, y);
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line))
        return 1;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::printf("go\n");
    std::fflush(stdout);
    bool written = false;
    Grab previous;
    for (;;) {
        Grab g = grab(c, window, x, y, w, h);
        const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!g.ok) {
            std::fprintf(stderr, "sampler: a grab failed\n");
            return 1;
        }
        const bool same = g.pixels == reference.pixels;
        std::printf("%.1f %s\n", at, same ? "same" : "other");
        if (!same && !written && change && g.pixels == previous.pixels) {
            written = true;
            writePpm(change, g, w, h);
        }
        previous = std::move(g);
        if (at >= span)
            break;
        // A short rest, so that the program and the X server keep the cores they need.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::fflush(stdout);
    xcb_disconnect(c);
    return 0;
}
