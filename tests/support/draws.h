// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random sources for tests: scripted draws, and seeded draws that are kept.
#include "random.h"

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

namespace support {

// Plays back a fixed list of draws so that a test decides every outcome.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<float> draws = {})
        : draws_(std::move(draws))
    {}
    void reseed() override { ++reseeds_; }
    float next() override
    {
        if (draws_.empty())
            throw std::logic_error("ScriptedRandom: no draw left");
        const float u = draws_.front();
        draws_.pop_front();
        ++taken_;
        return u;
    }
    void push(float u) { draws_.push_back(u); }
    int reseeds() const { return reseeds_; }
    int drawsTaken() const { return taken_; }

private:
    std::deque<float> draws_;
    int reseeds_ = 0;
    int taken_ = 0;
};

// Draws from a seeded generator and keeps every draw, so that a test can work out what the
// program did with them. Reseeding from the clock is only counted, so that a run with the same
// seed deals the same cards.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed)
        : engine_(seed)
    {}
    void reseed() override { ++reseeds_; }
    float next() override
    {
        // 24 random bits: every value a float can hold exactly in [0, 1).
        const float u = float(engine_() >> 40) * 0x1p-24f;
        drawn_.push_back(u);
        return u;
    }
    qint64 draws() const { return qint64(drawn_.size()); }
    qint64 reseeds() const { return reseeds_; }
    // The draws from number first (counted from 0) on.
    std::deque<float> drawnSince(qint64 first) const
    {
        return std::deque<float>(drawn_.begin() + std::min(first, draws()), drawn_.end());
    }

private:
    std::mt19937_64 engine_;
    std::vector<float> drawn_;
    qint64 reseeds_ = 0;
};

} // namespace support
