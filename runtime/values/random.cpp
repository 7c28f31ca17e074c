// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <chrono>

ClockRandom::ClockRandom()
{
    reseed();
}

void ClockRandom::reseed()
{
    state_ = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             0x9E3779B97F4A7C15ull;
}

float ClockRandom::next()
{
    // splitmix64: small, fast and well mixed; 24 bits give every float in [0, 1) an equal step.
    unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(z >> 40) / float(1u << 24);
}
