// SPDX-License-Identifier: GPL-3.0-or-later
// A recording's sound made ready to play as the built-in clips play: at their rate, without the
// silence around the speech, as loud as they are.
#include "recording.h"

#include <QtEndian>

#include <ebur128.h>
#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace voice {

namespace {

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
