// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording.h"

#include <QFile>
#include <QtEndian>

#include <ebur128.h>
#include <samplerate.h>
#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>

namespace voice {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file as libsndfile reads it: through a descriptor of our own, so that it is read no further
// than the size it had when opened (a file that grows while read, being copied in, is read as it
// was), and a failing read is known by its errno.
struct Source {
    int fd = -1;
    sf_count_t length = 0;
    sf_count_t at = 0;
    int error = 0;
    const std::function<void(qint64)> *onRead = nullptr;
    qint64 bytesRead = 0;

    static sf_count_t size(void *self) { return static_cast<Source *>(self)->length; }
    static sf_count_t tell(void *self) { return static_cast<Source *>(self)->at; }
    static sf_count_t seek(sf_count_t offset, int whence, void *self)
    {
        auto *s = static_cast<Source *>(self);
        sf_count_t to = offset;
        if (whence == SEEK_CUR)
            to = s->at + offset;
        else if (whence == SEEK_END)
            to = s->length + offset;
        if (to < 0)
            return -1;
        s->at = to;
        return to;
    }
    static sf_count_t read(void *into, sf_count_t count, void *self)
    {
        auto *s = static_cast<Source *>(self);
        if (count <= 0 || s->at >= s->length)
            return 0;
        const size_t wanted = size_t(std::min(count, s->length - s->at));
        size_t got = 0;
        while (got < wanted) {
            const ssize_t n =
                ::pread(s->fd, static_cast<char *>(into) + got, wanted - got, off_t(s->at) + off_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                s->error = errno;
                break;
            }
            if (n == 0)
                break; // shorter now than when opened
            got += size_t(n);
        }
        s->at += sf_count_t(got);
        s->bytesRead += qint64(got);
        if (*s->onRead)
            (*s->onRead)(s->bytesRead);
        return sf_count_t(got);
    }
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
};

struct CloseFile {
    void operator()(SNDFILE *f) const { sf_close(f); }
};

// Why a name that was listed cannot be opened.
QString whyNotOpened(const QString &path, int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("it is a symbolic link loop");
    case ENOENT: {
        struct stat link {};
        if (::lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("it is a symbolic link to a file that is not there");
        return QStringLiteral("it disappeared while it was read");
    }
    default:
        return QStringLiteral("it cannot be opened (%1)").arg(systemError(error));
    }
}

bool acceptedFormat(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const int minor = format & SF_FORMAT_SUBMASK;
    switch (major) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_FLAC:
        return true;
    case SF_FORMAT_OGG:
        return minor == SF_FORMAT_VORBIS || minor == SF_FORMAT_OPUS;
    default:
        return false;
    }
}

QString formatName(int format)
{
    SF_FORMAT_INFO info{};
    info.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name)
        return QString::fromUtf8(info.name);
    return QStringLiteral("another format");
}

// Levels of a sound in windows of 10 ms, in dB of full scale (mean square).
constexpr double Floor = -120.0;
std::vector<double> windowLevels(const Sound &sound, std::size_t window)
{
    std::vector<double> levels;
    for (std::size_t at = 0; at < sound.samples.size(); at += window) {
        const std::size_t end = std::min(sound.samples.size(), at + window);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i)
            sum += double(sound.samples[i]) * sound.samples[i];
        const double meanSquare = sum / double(end - at);
        levels.push_back(meanSquare > 0 ? std::max(Floor, 10.0 * std::log10(meanSquare)) : Floor);
    }
    return levels;
}

// Below this, at its loudest, a recording holds nothing but silence or a microphone that is off.
constexpr double SilenceBelow = -55.0; // dBFS, over 10 ms

// The gain each sample may have for peaks to stay at or below limit, smoothed so that it changes
// over a few milliseconds instead of from sample to sample; never more than any sample needs.
// (Each smoothed gain is the mean, over `ahead` samples around it, of the least gain needed from
// `release` samples before to `ahead` samples after: all of them cover the sample itself.)
void limitPeaks(std::vector<float> &y, int rate, float limit)
{
    const std::size_t n = y.size();
    if (n == 0)
        return;
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::abs(y[i]);
        need[i] = a > limit ? limit / a : 1.0f;
    }
    if (std::all_of(need.begin(), need.end(), [](float g) { return g == 1.0f; }))
        return;
    const std::size_t ahead = std::max<std::size_t>(2, std::size_t(rate / 200));      // 5 ms
    const std::size_t release = std::max<std::size_t>(ahead, std::size_t(rate / 25)); // 40 ms
    // The least need over [j - release, j + ahead], by a sliding window's monotonic queue.
    std::vector<float> least(n);
    std::deque<std::size_t> window;
    std::size_t added = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t last = std::min(n - 1, j + ahead);
        for (; added <= last; ++added) {
            while (!window.empty() && need[window.back()] >= need[added])
                window.pop_back();
            window.push_back(added);
        }
        while (window.front() + release < j)
            window.pop_front();
        least[j] = need[window.front()];
    }
    const std::size_t half = ahead / 2;
    double sum = 0;
    std::size_t from = 0, to = 0; // the sum covers least[from, to)
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t wantFrom = i > half ? i - half : 0;
        const std::size_t wantTo = std::min(n, i + half + 1);
        for (; to < wantTo; ++to)
            sum += least[to];
        for (; from < wantFrom; ++from)
            sum -= least[from];
        const float gain = std::min(float(sum / double(to - from)), need[i]);
        y[i] *= gain;
    }
}

} // namespace

Reading decode(const QString &path, const std::function<void(qint64)> &onRead)
{
    const QByteArray name = QFile::encodeName(path);
    // Without blocking: a pipe under a recording's name must not hold the program.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {{}, whyNotOpened(path, errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(errno))};
    if (S_ISDIR(info.st_mode))
        return {{}, QStringLiteral("it is a folder")};
    if (!S_ISREG(info.st_mode))
        return {{}, QStringLiteral("it is not a file (a device or a pipe)")};
    if (info.st_size == 0)
        return {{}, QStringLiteral("it is empty")};
    if (info.st_size > LargestFile)
        return {{},
                QStringLiteral("it is too large (%1 MB; a recording of %2 s takes far less)")
                    .arg(info.st_size >> 20)
                    .arg(LongestSeconds)};

    Source source{fd, sf_count_t(info.st_size)};
    source.onRead = &onRead;
    // Whatever fails, a file written to while it was read (a copy over it, not yet done) is
    // said to be that.
    const auto changed = [&] {
        struct stat now {};
        return ::fstat(fd, &now) != 0 || now.st_size != info.st_size ||
               now.st_mtim.tv_sec != info.st_mtim.tv_sec || now.st_mtim.tv_nsec != info.st_mtim.tv_nsec;
    };
    const Reading changedWhileRead{{}, QStringLiteral("it changed while it was read")};
    SF_VIRTUAL_IO io{&Source::size, &Source::seek, &Source::read, &Source::write, &Source::tell};
    SF_INFO format{};
    std::unique_ptr<SNDFILE, CloseFile> file(sf_open_virtual(&io, SFM_READ, &format, &source));
    if (source.error)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(source.error))};
    if (!file && changed())
        return changedWhileRead;
    if (!file)
        return {{},
                QStringLiteral("it is not a WAV, FLAC, Ogg Vorbis or Opus file (%1)")
                    .arg(QString::fromUtf8(sf_strerror(nullptr)).trimmed())};
    if (!acceptedFormat(format.format))
        return {{},
                QStringLiteral("it is %1, not WAV, FLAC, Ogg Vorbis or Opus").arg(formatName(format.format))};
    if (format.channels < 1 || format.channels > 8)
        return {{}, QStringLiteral("it has %1 channels").arg(format.channels)};
    if (format.samplerate < 8000 || format.samplerate > 384000)
        return {{}, QStringLiteral("its rate is %1 Hz").arg(format.samplerate)};
    const sf_count_t longest = sf_count_t(LongestSeconds * format.samplerate);
    const auto tooLong = [&](double seconds) {
        return Reading{
            {}, QStringLiteral("it is longer than %1 s (%2 s)").arg(LongestSeconds).arg(seconds, 0, 'f', 1)};
    };
    // (Ogg's length is known only from its last page, which a damaged file may not have.)
    const bool lengthKnown = format.frames > 0 && format.frames < SF_COUNT_MAX;
    if (lengthKnown && format.frames > longest)
        return tooLong(double(format.frames) / format.samplerate);

    Sound sound{format.samplerate, {}};
    constexpr sf_count_t Block = 1024;
    std::vector<float> block(std::size_t(Block * format.channels));
    while (true) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), Block);
        if (got <= 0)
            break;
        for (sf_count_t f = 0; f < got; ++f) {
            double sum = 0;
            for (int c = 0; c < format.channels; ++c) {
                const float s = block[std::size_t(f * format.channels + c)];
                // A float file may hold anything; nothing but a bounded number goes further.
                if (std::isfinite(s))
                    sum += std::clamp(s, -4.0f, 4.0f);
            }
            sound.samples.push_back(float(sum / format.channels));
        }
        if (sf_count_t(sound.samples.size()) > longest)
            return tooLong(sound.seconds());
    }
    if (source.error)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(source.error))};
    const bool short_ = lengthKnown && sf_count_t(sound.samples.size()) < format.frames;
    if ((sf_error(file.get()) != SF_ERR_NO_ERROR || short_) && changed())
        return changedWhileRead;
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return {
            {},
            QStringLiteral("it is damaged (%1)").arg(QString::fromUtf8(sf_strerror(file.get())).trimmed())};
    if (short_)
        return {{},
                QStringLiteral("it is damaged: it ends after %1 of its %2 s")
                    .arg(sound.seconds(), 0, 'f', 2)
                    .arg(double(format.frames) / format.samplerate, 0, 'f', 2)};
    if (sound.samples.empty())
        return {{}, QStringLiteral("it holds no sound")};
    return {std::move(sound), {}};
}

Sound resampled(const Sound &sound, int rate)
{
    if (sound.rate == rate || sound.samples.empty() || rate <= 0)
        return {rate, sound.samples};
    const double ratio = double(rate) / sound.rate;
    std::vector<float> out(std::size_t(std::ceil(double(sound.samples.size()) * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = sound.samples.data();
    data.input_frames = long(sound.samples.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    // Medium: far beyond what a voice at the clips' rate needs, at a third of the best one's cost.
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        return {rate, {}};
    out.resize(std::size_t(data.output_frames_gen));
    return {rate, std::move(out)};
}

Sound trimmed(const Sound &sound)
{
    if (sound.rate <= 0 || sound.samples.empty())
        return {sound.rate, {}};
    const std::size_t window = std::max<std::size_t>(1, std::size_t(sound.rate / 100));
    const std::vector<double> levels = windowLevels(sound, window);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    if (loudest < SilenceBelow)
        return {sound.rate, {}};
    // The room's noise: the level that a tenth of the windows stay below.
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 10), sorted.end());
    const double noise = sorted[sorted.size() / 10];
    // Speech starts where the sound rises above the noise, or 45 dB below its loudest in a quiet
    // room; never more than 20 dB below its loudest, where soft sounds (an s, an f) still count.
    const double threshold = std::min(std::max(noise + 6.0, loudest - 45.0), loudest - 20.0);
    const auto above = [threshold](double level) { return level > threshold; };
    const std::size_t first = std::size_t(std::find_if(levels.begin(), levels.end(), above) - levels.begin());
    const std::size_t last =
        levels.size() - 1 -
        std::size_t(std::find_if(levels.rbegin(), levels.rend(), above) - levels.rbegin());
    // A little before the first sound and a short tail after the last, as the built-in clips have.
    const std::size_t lead = std::size_t(sound.rate / 100); // 10 ms
    const std::size_t tail = std::size_t(sound.rate / 10);  // 100 ms
    const std::size_t from = first * window > lead ? first * window - lead : 0;
    const std::size_t to = std::min(sound.samples.size(), (last + 1) * window + tail);
    Sound out{sound.rate, std::vector<float>(sound.samples.begin() + std::ptrdiff_t(from),
                                             sound.samples.begin() + std::ptrdiff_t(to))};
    // Cut in the room's noise, it fades in and out instead of starting or ending with a click.
    const std::size_t fadeIn = std::min(out.samples.size(), std::size_t(sound.rate / 200)); // 5 ms
    const std::size_t fadeOut = std::min(out.samples.size(), std::size_t(sound.rate / 50)); // 20 ms
    for (std::size_t i = 0; i < fadeIn; ++i)
        out.samples[i] *= float(i) / float(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        out.samples[out.samples.size() - 1 - i] *= float(i) / float(fadeOut);
    return out;
}

double loudnessOf(const Sound &sound)
{
    constexpr double Silence = -std::numeric_limits<double>::infinity();
    if (sound.rate <= 0 || sound.samples.empty())
        return Silence;
    std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> meter(
        ebur128_init(1, (unsigned long)sound.rate, EBUR128_MODE_I),
        [](ebur128_state *s) { ebur128_destroy(&s); });
    if (!meter)
        return Silence;
    const std::size_t block = std::size_t(std::ceil(0.4 * sound.rate));
    std::size_t added = 0;
    do {
        ebur128_add_frames_float(meter.get(), sound.samples.data(), sound.samples.size());
        added += sound.samples.size();
    } while (added < block);
    double lufs = Silence;
    if (ebur128_loudness_global(meter.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs))
        return Silence;
    return lufs;
}

Sound levelled(Sound sound)
{
    const double measured = loudnessOf(sound);
    if (!std::isfinite(measured))
        return sound;
    // A little below the highest peak, so that rounding to 16 bits never reaches it.
    const float limit = float(std::pow(10.0, (HighestPeak - 0.05) / 20.0));
    // Louder peaks than the clip's loudness allows are held down, which takes a little of its
    // loudness: the gain is raised again by what was lost, a few times at most.
    double gainDb = Loudness - measured;
    Sound out;
    for (int round = 0; round < 5; ++round) {
        out = sound;
        const float gain = float(std::pow(10.0, gainDb / 20.0));
        for (float &s : out.samples)
            s *= gain;
        limitPeaks(out.samples, out.rate, limit);
        const double now = loudnessOf(out);
        if (!std::isfinite(now) || std::abs(now - Loudness) <= 0.1)
            break;
        gainDb += Loudness - now;
    }
    return out;
}

Reading prepare(const QString &path, int rate)
{
    Reading r = decode(path);
    if (!r.ok())
        return r;
    Sound speech = trimmed(r.sound);
    if (speech.samples.empty())
        return {{}, QStringLiteral("it holds only silence")};
    speech = resampled(speech, rate);
    if (speech.samples.empty())
        return {{}, QStringLiteral("its rate (%1 Hz) cannot be converted").arg(r.sound.rate)};
    if (!std::isfinite(loudnessOf(speech)))
        return {{}, QStringLiteral("it holds no sound that can be heard")};
    return {levelled(std::move(speech)), {}};
}

QByteArray pcm16(const Sound &sound)
{
    QByteArray out(qsizetype(sound.samples.size() * 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        qToLittleEndian(qint16(std::clamp(std::lround(sound.samples[i] * 32767.0f), -32767L, 32767L)),
                        out.data() + 2 * i);
    return out;
}

} // namespace voice
