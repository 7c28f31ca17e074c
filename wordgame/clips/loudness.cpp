// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace loudness {

namespace {

// A second-order filter section, run in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    std::vector<double> run(const std::vector<double> &x) const
    {
        std::vector<double> y(x.size());
        // The filter starts from rest, as if silence came before the first sample. These four hold
        // the previous two inputs and outputs, so they shift only after y[i] is computed.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x[i];
            y2 = y1;
            y1 = y[i];
        }
        return y;
    }
};

// The K-weighting's two stages at any rate: the standard gives their coefficients at 48 kHz,
// these are the analogue prototypes they come from (as libebur128 designs them).
Biquad highShelf(int rate)
{
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner frequency for the bilinear transform, so that the digital
    // filter keeps its corner at f0 instead of drifting with the rate.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator is not divided by a0 as the shelf's is: the standard's own table has 1, -2, 1
    // here, and the offset in lufsOf counts on that gain.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare)
{
    return -0.691 + 10.0 * std::log10(meanSquare);
}

} // namespace

double integrated(std::span<const float> samples, int rate)
{
    if (samples.empty() || rate <= 0)
        return -std::numeric_limits<double>::infinity();
    const std::vector<double> k =
        highPass(rate).run(highShelf(rate).run(std::vector<double>(samples.begin(), samples.end())));

    // At 48000 frames a second a block is 19200 samples and a step 4800. A shorter sound shrinks
    // the block to its own length, and the loop below then runs exactly once.
    const std::size_t block = std::min(k.size(), std::size_t(std::lround(0.4 * rate)));
    // At least 1, or a block of under four samples would never advance.
    const std::size_t step = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks; // mean squares
    for (std::size_t at = 0; at + block <= k.size(); at += step) {
        double sum = 0;
        for (std::size_t i = at; i < at + block; ++i)
            sum += k[i] * k[i];
        blocks.push_back(sum / double(block));
    }

    const auto gatedMean = [&blocks](double gate, double *mean) {
        double sum = 0;
        std::size_t n = 0;
        for (double z : blocks) {
            if (z > 0 && lufsOf(z) > gate) {
                sum += z;
                ++n;
            }
        }
        *mean = n ? sum / double(n) : 0;
        return n > 0;
    };
    double mean = 0;
    if (!gatedMean(-70.0, &mean))
        return -std::numeric_limits<double>::infinity();
    // The second gate follows the first mean: -23 gives -33, while -65 stays at -70. The result
    // needs no check, since the loudest block is never below the mean and so passes.
    gatedMean(std::max(-70.0, lufsOf(mean) - 10.0), &mean);
    return lufsOf(mean);
}

double peakDb(std::span<const float> samples)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak > 0 ? 20.0 * std::log10(double(peak)) : -std::numeric_limits<double>::infinity();
}

} // namespace loudness
