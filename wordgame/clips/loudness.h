// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// How loud a sound is, as broadcasters measure it (ITU-R BS.1770-4), so that every clip the
// program says can be made equally loud.
namespace loudness {

// The integrated loudness of mono samples (full scale is 1) at rate frames a second, in LUFS:
// K-weighted, over blocks of 400 ms that overlap by three quarters, gated at -70 LUFS and at
// 10 LU below the loudness of the blocks above that gate. A sound shorter than a block counts
// as one block. Silence (no block above the gate) is -infinity.
double integrated(std::span<const float> samples, int rate);

// The highest absolute sample, in dB of full scale; -infinity for silence.
double peakDb(std::span<const float> samples);

} // namespace loudness
