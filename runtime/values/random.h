// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's source of chance: reseeded from the clock, draws u with 0 <= u < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float next() = 0;
};

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    float next() override;

private:
    unsigned long long state_ = 0;
};
