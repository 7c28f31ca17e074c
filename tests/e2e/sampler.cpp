// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a rectangle of the screen every few milliseconds: how long something stays on the
// screen, as a child would see it.
// Usage: sampler X Y W H MILLISECONDS [FIRST_CHANGE.ppm]
// Grabs the rectangle once as the reference and prints "ready"; on a line on standard input it
// notes the time (t = 0), prints "go" and grabs again and again for MILLISECONDS, printing per
// grab the milliseconds since t = 0 at which the grab was complete, and "same" or "other" as it
// equals the reference or not. The first grab that differs is written to FIRST_CHANGE.ppm.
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
    if (!r)
        return g;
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
    if (argc < 6) {
        std::fprintf(stderr, "usage: sampler X Y W H MILLISECONDS [FIRST_CHANGE.ppm]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const double span = std::atof(argv[5]);
    const char *firstChange = argc > 6 ? argv[6] : nullptr;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "sampler: cannot open the display\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "sampler: the screen's depth is %d, not 24\n", screen->root_depth);
        return 2;
    }
    const Grab reference = grab(c, screen->root, x, y, w, h);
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
    bool changed = false;
    for (;;) {
        const Grab g = grab(c, screen->root, x, y, w, h);
        const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!g.ok) {
            std::fprintf(stderr, "sampler: a grab failed\n");
            return 1;
        }
        const bool same = g.pixels == reference.pixels;
        std::printf("%.1f %s\n", at, same ? "same" : "other");
        if (!same && !changed && firstChange) {
            changed = true;
            writePpm(firstChange, g, w, h);
        }
        if (at >= span)
            break;
        // A short rest, so that the program and the X server keep the cores they need.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::fflush(stdout);
    xcb_disconnect(c);
    return 0;
}
