// SPDX-License-Identifier: GPL-3.0-or-later
// The player of the sound module: plays the clips under ":/speech", which the module carries,
// through PulseAudio's client library, the sound server of the desktop or PipeWire's stand-in for
// it. The program loads the module only once the first game window has been painted, so that
// start-up neither maps the sound system's libraries nor waits for the sound server.
//
// One stream stays open between words, so that a word costs one write and no set-up; a new word
// flushes the one still playing. When the server goes away (restarted after a crash, an update),
// the next word connects afresh. A clip with a recording of the teacher's or the school's
// (recordings.h) plays that instead; the recordings are looked at again as each game begins.
#include "player.h"
#include "pulsewait.h"
#include "recordings.h"
#include "wav.h"

#include <QDir>
#include <QResource>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A clip's sound as the build writes it: 16-bit mono samples at their rate.
struct Samples {
    int rate = 0;
    QByteArray samples;
};

std::optional<Samples> clipAt(const QString &path)
{
    const QResource resource(path);
    // Stored uncompressed, a clip plays straight from the module's own pages.
    const bool raw = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray data = raw ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                          qsizetype(resource.size()))
                                : resource.uncompressedData();
    const std::optional<wav::Format> f = wav::parse(data);
    if (!f || f->channels != 1)
        return std::nullopt;
    return Samples{f->rate, raw ? QByteArray::fromRawData(data.constData() + f->offset, f->bytes)
                                : data.sliced(f->offset, f->bytes)};
}

// Reports a clip that cannot be played, once: the other clips still play.
void reportOnce(const QString &what)
{
    static bool reported = false;
    if (!std::exchange(reported, true))
        std::fprintf(stderr, "sinterklaas: %s; it stays silent\n", qPrintable(what));
}

// The server's buffer ahead of what is heard: small, so that a word starts soon after the click
// (the server rounds it up to what its device can do).
constexpr auto Ahead = 20ms;
// How long making the player waits for the server to answer before the program plays on.
constexpr auto FirstAnswer = 1500ms;

class Player final : public ClipPlayer {
public:
    Player()
        : loop_(pa_threaded_mainloop_new())
    {}

    ~Player() override
    {
        if (!loop_)
            return;
        pa_threaded_mainloop_lock(loop_);
        dropConnection();
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    // Starts the library's thread and connects; why the player cannot play (yet), or empty.
    // clips: the names of those it says; rate: theirs (they share one).
    QString start(QStringList clips, int rate)
    {
        clips_ = std::move(clips);
        // The stream is opened before the first word, at the clips' rate.
        rate_ = rate;
        if (!loop_ || pa_threaded_mainloop_start(loop_) < 0)
            return QStringLiteral("the sound library does not start");
        pa_threaded_mainloop_lock(loop_);
        connect();
        const auto until = std::chrono::steady_clock::now() + FirstAnswer;
        // The state callback signals each change of the connection's state.
        while (connecting() && std::chrono::steady_clock::now() < until)
            waitForSignal(until);
        QString why;
        if (!context_)
            why = QStringLiteral("no sound device");
        else if (connecting())
            why = QStringLiteral("the sound server does not answer");
        pa_threaded_mainloop_unlock(loop_);
        return why;
    }

    void useRecordings(std::unique_ptr<voice::Recordings> recordings)
    {
        recordings_ = std::move(recordings);
        refresh();
    }

    void refresh() override
    {
        if (recordings_)
            recordings_->refresh();
    }

    int rate() const override { return rate_; }

    void say(const voice::Clip &clip) override
    {
        if (!clips_.contains(clip.name()))
            return;
        // Own recordings are ready at the stream's rate.
        if (const QByteArray *own = recordings_ ? recordings_->samples(clip) : nullptr) {
            sayNow(Samples{rate_, *own});
            return;
        }
        // Read when first said, so that no clip weighs on memory before.
        std::optional<Samples> c = clipAt(QStringLiteral(":/speech/%1.wav").arg(clip.name()));
        if (!c) {
            reportOnce(QStringLiteral("the clip %1 is damaged").arg(clip.name()));
            return;
        }
        sayNow(std::move(*c));
    }

    void play(QByteArray samples) override { sayNow(Samples{rate_, std::move(samples)}); }

private:
    void sayNow(Samples c)
    {
        pa_threaded_mainloop_lock(loop_);
        // A child who clicks fast hears the latest word only.
        waiting_ = std::move(c);
        if (!context_)
            connect();
        else if (!stream_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
            openStream();
        else if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY)
            play();
        // Otherwise the word waits until the stream is ready.
        pa_threaded_mainloop_unlock(loop_);
    }

    // All below with the loop locked (the library calls its callbacks so).

    bool connecting() const
    {
        if (!context_)
            return false;
        const pa_context_state_t state = pa_context_get_state(context_);
        return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
    }

    void waitForSignal(std::chrono::steady_clock::time_point until) { ::waitForSignal(loop_, until); }

    void connect()
    {
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Sinterklaas");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "sinterklaas");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "sinterklaas");
        context_ =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Sinterklaas", properties);
        pa_proplist_free(properties);
        if (!context_)
            return;
        pa_context_set_state_callback(
            context_, [](pa_context *, void *self) { static_cast<Player *>(self)->contextChanged(); }, this);
        // Never start a server of our own: the desktop's is the one the child hears.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            dropConnection();
    }

    void contextChanged()
    {
        pa_threaded_mainloop_signal(loop_, 0);
        switch (pa_context_get_state(context_)) {
        case PA_CONTEXT_READY:
            openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The server went away: the next word connects again. (Dropped from the library's
            // own callback, the context is freed once the callback has returned.)
            dropConnection();
            break;
        default:
            break;
        }
    }

    void openStream()
    {
        const int rate = waiting_ ? waiting_->rate : rate_;
        if (rate <= 0)
            return;
        rate_ = rate;
        const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(rate), 1};
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        stream_ = pa_stream_new_with_proplist(context_, "stem", &format, nullptr, properties);
        pa_proplist_free(properties);
        if (!stream_)
            return;
        pa_stream_set_state_callback(
            stream_, [](pa_stream *, void *self) { static_cast<Player *>(self)->streamChanged(); }, this);
        const uint32_t ahead = uint32_t(pa_usec_to_bytes(std::chrono::microseconds(Ahead).count(), &format));
        pa_buffer_attr buffer{};
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = ahead;
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        // No device named: the stream follows the desktop's default output when it changes.
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0) {
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
    }

    void streamChanged()
    {
        switch (pa_stream_get_state(stream_)) {
        case PA_STREAM_READY:
            if (waiting_)
                play();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // Lost while the server stays (its device went, say): the next word opens another.
            dropStream();
            break;
        default:
            break;
        }
    }

    void play()
    {
        Samples clip = *std::exchange(waiting_, std::nullopt);
        if (clip.rate != rate_) {
            // A clip at another rate gets a stream of its own.
            waiting_ = std::move(clip);
            dropStream();
            openStream();
            return;
        }
        // Cuts off the word still playing; the whole clip then goes to the server at once (a
        // second or two of it is far below what the server's buffer holds), so nothing here
        // has to keep feeding it.
        if (pa_operation *flushed = pa_stream_flush(stream_, nullptr, nullptr))
            pa_operation_unref(flushed);
        pa_stream_write(stream_, clip.samples.constData(), size_t(clip.samples.size()), nullptr, 0,
                        PA_SEEK_RELATIVE);
    }

    void dropStream()
    {
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(std::exchange(stream_, nullptr));
    }

    void dropConnection()
    {
        dropStream();
        if (!context_)
            return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(std::exchange(context_, nullptr));
    }

    pa_threaded_mainloop *loop_;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    int rate_ = 0;
    std::optional<Samples> waiting_;
    QStringList clips_;
    std::unique_ptr<voice::Recordings> recordings_;
};

QStringList builtInClips()
{
    QStringList clips;
    // (Without a name filter: that would bring in the regular expression engine for one suffix.)
    for (const QString &file : QDir(QStringLiteral(":/speech")).entryList(QDir::Files))
        if (file.endsWith(QLatin1String(".wav")))
            clips.push_back(file.chopped(4));
    return clips;
}

} // namespace

int builtInRate()
{
    const QStringList clips = builtInClips();
    if (clips.isEmpty())
        return 0;
    const std::optional<Samples> first = clipAt(QStringLiteral(":/speech/%1.wav").arg(clips.front()));
    return first ? first->rate : 0;
}

std::unique_ptr<ClipPlayer> makeClipPlayer(const std::vector<voice::Clip> &clips, QString *why,
                                           std::unique_ptr<voice::Recordings> recordings)
{
    const QStringList builtIn = builtInClips();
    if (builtIn.isEmpty()) {
        *why = QStringLiteral("no clips in the sound module");
        return nullptr;
    }
    // Each clip the program may say is looked for here, once: one the module lacks stays silent.
    QStringList playable;
    for (const voice::Clip &c : clips) {
        if (builtIn.contains(c.name()))
            playable << c.name();
        else
            std::fprintf(stderr, "sinterklaas: the sound module holds no clip %s; it stays silent\n",
                         qPrintable(c.name()));
    }
    auto player = std::make_unique<Player>();
    *why = player->start(std::move(playable), builtInRate());
    // Read whether or not a server answers: one that starts later plays them.
    if (recordings)
        player->useRecordings(std::move(recordings));
    return player;
}

// A C symbol, looked up by name when the module is loaded.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" Q_DECL_EXPORT Speaker *sinterklaas_make_player(const std::vector<voice::Clip> &clips, QString *why)
{
    return makeClipPlayer(clips, why,
                          std::make_unique<voice::Recordings>(clips, voice::folders(), builtInRate()))
        .release();
}
