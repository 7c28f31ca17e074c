// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

// The pitch of a voice, frame by frame, so that voices and tunes can be compared by figures.
namespace pitch {

// The fundamental frequency in Hz of each voiced 40 ms frame of mono samples (full scale 1) at
// rate frames a second, every 10 ms, in order; unvoiced and quiet frames are left out. Found by
// normalised autocorrelation between 60 and 500 Hz.
std::vector<double> track(std::span<const float> samples, int rate);

struct Figures {
    double median = 0; // Hz
    double low = 0;    // the 10th percentile, Hz
    double high = 0;   // the 90th percentile, Hz
    // The median of the last third of the voiced frames over that of the first third, in
    // semitones: above zero the tune rises, below it falls.
    double rise = 0;
};
// Figures of a track; all zero for an empty one.
Figures figures(const std::vector<double> &track);

} // namespace pitch
