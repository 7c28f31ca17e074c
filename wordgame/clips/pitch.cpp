// SPDX-License-Identifier: GPL-3.0-or-later
#include "pitch.h"

#include <algorithm>
#include <cmath>

namespace pitch {

namespace {

// Nearest rank, without interpolation: of four values, p = 0.5 gives index 0.5 * 3 + 0.5 = 2, the
// upper of the middle two. Taken by value because sorting reorders it.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(p * double(v.size() - 1) + 0.5)];
}

} // namespace

std::vector<double> track(std::span<const float> samples, int rate)
{
    const std::size_t frame = std::size_t(rate) * 40 / 1000;
    const std::size_t hop = std::size_t(rate) * 10 / 1000;
    const std::size_t shortest = std::size_t(rate / 500), longest = std::size_t(rate / 60);
    // A sound shorter than one frame is turned away here, so energy below has at least one entry
    // for max_element to point at.
    if (rate <= 0 || samples.size() < frame || longest >= frame)
        return {};

    std::vector<double> energy;
    for (std::size_t at = 0; at + frame <= samples.size(); at += hop) {
        double e = 0;
        for (std::size_t i = at; i < at + frame; ++i)
            e += double(samples[i]) * samples[i];
        energy.push_back(e);
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());

    std::vector<double> f0;
    for (std::size_t n = 0; n < energy.size(); ++n) {
        // Quiet frames (pauses, breath) have no pitch worth the name.
        if (energy[n] < loudest / 100)
            continue;
        const float *x = samples.data() + n * hop;
        // One slot beyond the longest lag, so that c[lag + 1] exists for the last candidate too;
        // slots that are not computed stay 0.
        std::vector<double> c(longest + 2, 0.0);
        double best = 0;
        for (std::size_t lag = shortest; lag <= longest + 1; ++lag) {
            double r = 0, e1 = 0, e2 = 0;
            // Both energies cover just the overlapping samples, so a long lag with its short
            // overlap is not marked down.
            for (std::size_t i = 0; i + lag < frame; ++i) {
                r += double(x[i]) * x[i + lag];
                e1 += double(x[i]) * x[i];
                e2 += double(x[i + lag]) * x[i + lag];
            }
            c[lag] = e1 > 0 && e2 > 0 ? r / std::sqrt(e1 * e2) : 0;
            if (lag <= longest)
                best = std::max(best, c[lag]);
        }
        // The wave repeats at every multiple of its period too: the shortest lag that repeats
        // it nearly as well as the best is the period.
        std::size_t bestLag = 0;
        for (std::size_t lag = shortest; lag <= longest && !bestLag; ++lag) {
            // A period of 100 samples also peaks at 200 and 300; the first local peak within a
            // tenth of the best gives 100, not an octave too low.
            if (c[lag] >= 0.9 * best && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1])
                bestLag = lag;
        }
        // Voiced: the wave repeats itself closely.
        if (best > 0.7 && bestLag)
            f0.push_back(double(rate) / double(bestLag));
    }
    return f0;
}

Figures figures(const std::vector<double> &t)
{
    if (t.empty())
        return {};
    // At least one frame, so that a track of one or two still has both parts.
    const std::size_t third = std::max<std::size_t>(1, t.size() / 3);
    const std::vector<double> first(t.begin(), t.begin() + std::ptrdiff_t(third));
    const std::vector<double> last(t.end() - std::ptrdiff_t(third), t.end());
    // Twelve semitones double the frequency: from 200 to 220 Hz the rise is 12 * log2(1.1), about
    // 1.65.
    return {percentile(t, 0.5), percentile(t, 0.1), percentile(t, 0.9),
            12.0 * std::log2(percentile(last, 0.5) / percentile(first, 0.5))};
}

} // namespace pitch
