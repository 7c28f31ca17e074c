// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up seen from outside: runs a program on the current X display and reports the time from
// starting it to the first drawing into one of its windows (the X server's damage events), and
// its peak memory at that moment. Then it ends the program.
// Usage: firstpaint [--term] [--smaps FILE] PROGRAM [ARGUMENTS...]
//   --term: end the program with SIGTERM and wait for it (a profiler around it can then write
//   its figures) instead of SIGKILL.
//   --smaps FILE: also copies the program's /proc/PID/smaps at that moment to FILE, to see
//   where its memory lies.
// Prints: first_paint_ms=<ms> peak_kb=<KiB>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long peakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The process that owns a window, from the _NET_WM_PID that Qt sets on its windows; 0 if none.
pid_t ownerOf(xcb_connection_t *c, xcb_window_t w, xcb_atom_t netWmPid)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!r || xcb_get_property_value_length(r.get()) != 4)
        return 0;
    return pid_t(*static_cast<uint32_t *>(xcb_get_property_value(r.get())));
}

} // namespace

int main(int argc, char **argv)
{
    const bool term = argc > 1 && std::strcmp(argv[1], "--term") == 0;
    if (term) {
        --argc;
        ++argv;
    }
    const char *smapsCopy = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--smaps") == 0) {
        smapsCopy = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstpaint [--term] [--smaps FILE] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "firstpaint: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "firstpaint: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
    // New top-level windows are reported as they are made, before they can be drawn into.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "firstpaint: cannot run %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }

    std::set<xcb_window_t> watched;
    int result = 1;
    // Long enough for a program under a profiler.
    const double deadline = start + 120000;
    while (nowMs() < deadline) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "firstpaint: the program ended before it drew anything\n");
                return 1;
            }
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(e);
            // Every new window of the screen is watched; the owner is asked when one is drawn,
            // so that a window manager's frames do not count.
            if (watched.insert(created->window).second)
                xcb_damage_create(c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(c);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const double at = nowMs();
            const auto *drawn = reinterpret_cast<xcb_damage_notify_event_t *>(e);
            if (ownerOf(c, drawn->drawable, netWmPid) == pid) {
                std::printf("first_paint_ms=%.2f peak_kb=%ld\n", at - start, peakKb(pid));
                if (smapsCopy) {
                    std::ifstream from("/proc/" + std::to_string(pid) + "/smaps");
                    std::ofstream(smapsCopy) << from.rdbuf();
                }
                std::fflush(stdout);
                result = 0;
                free(e);
                break;
            }
        }
        free(e);
    }
    if (result != 0)
        std::fprintf(stderr, "firstpaint: no drawing seen within 120 s\n");
    kill(pid, term ? SIGTERM : SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    return result;
}
