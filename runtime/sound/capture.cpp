// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"
#include "pulsewait.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// How long starting waits for each answer of the server before it gives up.
constexpr auto Answer = 1500ms;
// The server hands over what it recorded this often: the level meter's pace.
constexpr auto Fragment = 20ms;

} // namespace

// Everything below the mutex is touched by the library's thread, with the loop locked; the
// samples and the peak also by the caller's thread, with the mutex held.
struct Capture::Connection {
    // The steps of Capture::start, each under the loop's lock.
    Problem connectToServer(QString *detail);
    // Needs the ready context of connectToServer and leaves defaultSource and sourceRate for
    // openStream, so the three run in this order.
    Problem findMicrophone(QString *detail);
    Problem openStream(double longestSeconds, QString *detail);

    // Null when the library cannot make a loop; start, stop and the destructor check for that.
    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;

    // Answers to questions asked of the server.
    bool answered = false;
    QString defaultSource;
    // Stays false when there is no default source or no answer about it came, which findMicrophone
    // reports as NoMicrophone.
    bool sourceFound = false;
    bool sourceIsMonitor = false;
    int sourceRate = 0;
    QString sourceName;

    mutable std::mutex mutex;
    int rate = 0;
    // In frames, which for mono are single samples: 10 s at 48000 Hz is 480000.
    std::size_t longest = 0;
    std::vector<short> samples;
    float peak = 0;
    // Set by streamChanged when the stream ends other than through dropStream.
    bool lost = false;

    ~Connection()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        dropStream();
        if (context) {
            // The callback goes first, so that the disconnecting below does not call it.
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        // Stopping joins the library's thread, which needs this lock to finish; with the lock
        // still held, the two would wait for each other.
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    // With the loop locked. Does nothing without a stream, so it may follow an earlier drop, as
    // when the destructor runs after stop.
    void dropStream()
    {
        if (!stream)
            return;
        // Cleared before disconnecting: otherwise the end asked for here would reach streamChanged
        // and be recorded as a lost input.
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(std::exchange(stream, nullptr));
    }

    // With the loop locked. Callers test their condition again after each return, since a signal
    // may belong to some other change.
    void waitUntil(std::chrono::steady_clock::time_point until) { waitForSignal(loop, until); }

    // With the loop locked: waits for an operation's answer; false when none came in time.
    bool await(pa_operation *op)
    {
        if (!op)
            return false;
        const auto until = std::chrono::steady_clock::now() + Answer;
        // The callbacks signal the loop when an answer arrives, which wakes this before the time
        // is up.
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && std::chrono::steady_clock::now() < until)
            waitUntil(until);
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        // Once cancelled, a late answer no longer runs its callback, so nothing is filled in after
        // the caller has given up.
        if (!done)
            pa_operation_cancel(op);
        pa_operation_unref(op);
        return done;
    }

    // Runs on the library's thread and empties the stream's queue: each fragment is peeked at,
    // copied as far as there is room, then dropped.
    void read()
    {
        while (pa_stream_readable_size(stream) > 0) {
            const void *data = nullptr;
            size_t bytes = 0;
            if (pa_stream_peek(stream, &data, &bytes) < 0)
                return;
            // Nothing is queued, so there is no fragment to drop either.
            if (bytes == 0)
                return;
            // (No data but a size: a hole in the recording, which is silence.)
            const std::size_t frames = bytes / sizeof(short);
            {
                std::lock_guard lock(mutex);
                // With 480000 as longest and 479500 samples held, room is 500: of a fragment of
                // 960 frames the first 500 are kept. Once full, room is 0 and fragments are
                // dropped unread.
                const std::size_t room = longest - std::min(longest, samples.size());
                const std::size_t taken = std::min(frames, room);
                const std::size_t at = samples.size();
                // Filling with zeros first makes a hole count as silence, which keeps the later
                // samples at their right time.
                samples.resize(at + taken, 0);
                if (data) {
                    std::memcpy(samples.data() + at, data, taken * sizeof(short));
                    // Converted to float before taking the absolute value, as 32768 does not fit a
                    // short; the sample -32768 gives exactly 1.
                    for (std::size_t i = at; i < at + taken; ++i)
                        peak = std::max(peak, std::abs(float(samples[i])) / 32768.0f);
                }
            }
            // Needed even when nothing was copied: until it is dropped, peeking returns the same
            // fragment again.
            pa_stream_drop(stream);
        }
    }

    void streamChanged()
    {
        // Wakes openStream, which waits for the stream to leave its creating state.
        pa_threaded_mainloop_signal(loop, 0);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            std::lock_guard lock(mutex);
            lost = true;
        }
    }
};

Capture::Capture()
    : c_(std::make_unique<Connection>())
{}

Capture::~Capture() = default;

// A connection to the desktop's sound server, within Answer.
Capture::Problem Capture::Connection::connectToServer(QString *detail)
{
    Connection &c = *this;
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Sinterklaas");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "sinterklaas");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "sinterklaas");
    c.context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(c.loop), "Sinterklaas", properties);
    pa_proplist_free(properties);
    if (!c.context) {
        *detail = QStringLiteral("the sound library does not start");
        return Capture::Problem::NoServer;
    }
    pa_context_set_state_callback(
        c.context,
        [](pa_context *, void *l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0); },
        c.loop);
    // Without autospawn: where no server runs, connecting fails instead of starting one.
    if (pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *detail = QString::fromUtf8(pa_strerror(pa_context_errno(c.context)));
        return Capture::Problem::NoServer;
    }
    const auto until = std::chrono::steady_clock::now() + Answer;
    while (PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context)) &&
           pa_context_get_state(c.context) != PA_CONTEXT_READY && std::chrono::steady_clock::now() < until)
        c.waitUntil(until);
    // A context that is still good has merely run out of time and has no error to quote, hence the
    // words of our own.
    if (pa_context_get_state(c.context) != PA_CONTEXT_READY) {
        *detail = PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context))
                      ? QStringLiteral("the sound server does not answer")
                      : QString::fromUtf8(pa_strerror(pa_context_errno(c.context)));
        return Capture::Problem::NoServer;
    }
    return Capture::Problem::None;
}

// The desktop's default input, and whether it is a microphone.
Capture::Problem Capture::Connection::findMicrophone(QString *detail)
{
    Connection &c = *this;
    const bool knowsDefault = c.await(pa_context_get_server_info(
        c.context,
        [](pa_context *, const pa_server_info *info, void *self) {
            auto *c = static_cast<Connection *>(self);
            // Without a name defaultSource stays empty, the question about the source is skipped,
            // and the result is NoMicrophone.
            if (info && info->default_source_name)
                c->defaultSource = QString::fromUtf8(info->default_source_name);
            pa_threaded_mainloop_signal(c->loop, 0);
        },
        &c));
    if (!knowsDefault) {
        *detail = QStringLiteral("the sound server does not answer");
        return Capture::Problem::NoServer;
    }
    if (!c.defaultSource.isEmpty()) {
        const QByteArray name = c.defaultSource.toUtf8();
        c.await(pa_context_get_source_info_by_name(
            c.context, name.constData(),
            [](pa_context *, const pa_source_info *info, int, void *self) {
                auto *c = static_cast<Connection *>(self);
                // The library calls once more with no info to end the list; what the first call
                // stored must stay.
                if (info) {
                    c->sourceFound = true;
                    // An ordinary input has no sink here; the monitor of an output names the one
                    // it listens to.
                    c->sourceIsMonitor = info->monitor_of_sink != PA_INVALID_INDEX;
                    c->sourceRate = int(info->sample_spec.rate);
                    c->sourceName = QString::fromUtf8(info->description ? info->description : info->name);
                }
                pa_threaded_mainloop_signal(c->loop, 0);
            },
            &c));
    }
    if (!c.sourceFound || c.sourceIsMonitor) {
        *detail = c.sourceFound
                      ? QStringLiteral("the default input is %1, which records the sound that plays")
                            .arg(c.sourceName)
                      : QStringLiteral("the sound server has no input");
        return Capture::Problem::NoMicrophone;
    }
    return Capture::Problem::None;
}

// A recording stream from it, at the input's own rate, so that the server converts nothing; mono.
Capture::Problem Capture::Connection::openStream(double longestSeconds, QString *detail)
{
    Connection &c = *this;
    // A rate of 48000 is kept, while 192000 becomes 96000, and then the server does convert.
    c.rate = std::clamp(c.sourceRate, 8000, 96000);
    c.longest = std::size_t(std::lround(longestSeconds * c.rate));
    // Room for the whole recording at once, so that read never has to move the samples while it
    // holds the mutex.
    c.samples.reserve(c.longest);
    const pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(c.rate), 1};
    pa_proplist *streamProperties = pa_proplist_new();
    pa_proplist_sets(streamProperties, PA_PROP_MEDIA_ROLE, "production");
    c.stream = pa_stream_new_with_proplist(c.context, "opname", &format, nullptr, streamProperties);
    pa_proplist_free(streamProperties);
    if (!c.stream) {
        *detail = QString::fromUtf8(pa_strerror(pa_context_errno(c.context)));
        return Capture::Problem::NoMicrophone;
    }
    pa_stream_set_state_callback(
        c.stream, [](pa_stream *, void *self) { static_cast<Connection *>(self)->streamChanged(); }, &c);
    pa_stream_set_read_callback(
        c.stream, [](pa_stream *, size_t, void *self) { static_cast<Connection *>(self)->read(); }, &c);
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    // At 48000 Hz, 20 ms is 960 frames of two bytes: 1920 bytes.
    buffer.fragsize = uint32_t(pa_usec_to_bytes(std::chrono::microseconds(Fragment).count(), &format));
    const QByteArray source = c.defaultSource.toUtf8();
    // Names the source that findMicrophone examined, so a default that changes in between cannot
    // bring in an unchecked one.
    if (pa_stream_connect_record(c.stream, source.constData(), &buffer, PA_STREAM_ADJUST_LATENCY) < 0) {
        *detail = QString::fromUtf8(pa_strerror(pa_context_errno(c.context)));
        c.dropStream();
        return Capture::Problem::NoMicrophone;
    }
    const auto ready = std::chrono::steady_clock::now() + Answer;
    while (pa_stream_get_state(c.stream) == PA_STREAM_CREATING && std::chrono::steady_clock::now() < ready)
        c.waitUntil(ready);
    // Covers a stream that failed and one still being created when the time ran out; either is
    // dropped.
    if (pa_stream_get_state(c.stream) != PA_STREAM_READY) {
        *detail = QString::fromUtf8(pa_strerror(pa_context_errno(c.context)));
        c.dropStream();
        return Capture::Problem::NoMicrophone;
    }
    return Capture::Problem::None;
}

Capture::Problem Capture::start(double longestSeconds, QString *detail)
{
    Connection &c = *c_;
    if (!c.loop || pa_threaded_mainloop_start(c.loop) < 0) {
        *detail = QStringLiteral("the sound library does not start");
        return Problem::NoServer;
    }
    // The callbacks run under this lock as well, so they get their turn only while a step waits.
    pa_threaded_mainloop_lock(c.loop);
    // Releases the lock on every way out, the early returns included.
    struct Unlock {
        pa_threaded_mainloop *loop;
        ~Unlock() { pa_threaded_mainloop_unlock(loop); }
    } unlock{c.loop};
    if (const Problem problem = c.connectToServer(detail); problem != Problem::None)
        return problem;
    if (const Problem problem = c.findMicrophone(detail); problem != Problem::None)
        return problem;
    return c.openStream(longestSeconds, detail);
}

// Starts again from 0 with each call, so a second caller would take peaks away from the first.
float Capture::takePeak()
{
    std::lock_guard lock(c_->mutex);
    return std::exchange(c_->peak, 0.0f);
}

double Capture::seconds() const
{
    std::lock_guard lock(c_->mutex);
    // The rate is 0 until openStream has chosen one.
    return c_->rate > 0 ? double(c_->samples.size()) / c_->rate : 0;
}

bool Capture::running() const
{
    std::lock_guard lock(c_->mutex);
    return c_->rate > 0 && !c_->lost && c_->samples.size() < c_->longest;
}

Capture::Take Capture::stop()
{
    Connection &c = *c_;
    if (c.loop) {
        pa_threaded_mainloop_lock(c.loop);
        // After this read is called no more, so the samples can be moved out below.
        c.dropStream();
        pa_threaded_mainloop_unlock(c.loop);
    }
    std::lock_guard lock(c.mutex);
    Take take{c.rate, std::move(c.samples), Problem::None};
    // Lost before its longest length: the input went away (unplugged, or the server ended).
    if (c.lost && take.samples.size() < c.longest)
        take.problem = Problem::Lost;
    // A vector that was moved from has no promised content; clearing makes it surely empty, and
    // seconds then gives 0.
    c.samples.clear();
    return take;
}
