// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>

// With the loop locked: waits for a signal, or until the deadline, as PulseAudio's own wait has
// none (a timer on the loop wakes it then).
inline void waitForSignal(pa_threaded_mainloop *loop, std::chrono::steady_clock::time_point until)
{
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(loop);
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(until - std::chrono::steady_clock::now());
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, pa_usec_t(std::max<long long>(left.count(), 0)));
    pa_time_event *timer = api->time_new(
        api, &when,
        [](pa_mainloop_api *, pa_time_event *, const timeval *, void *l) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0);
        },
        loop);
    pa_threaded_mainloop_wait(loop);
    api->time_free(timer);
}
