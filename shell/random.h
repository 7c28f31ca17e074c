#pragma once

#include <deque>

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

// Plays back a fixed list of draws so that tests can decide every outcome.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<float> draws = {})
        : draws_(std::move(draws))
    {}
    void reseed() override { ++reseeds_; }
    float next() override;
    void push(float u) { draws_.push_back(u); }
    int reseeds() const { return reseeds_; }
    int drawsTaken() const { return taken_; }

private:
    std::deque<float> draws_;
    int reseeds_ = 0;
    int taken_ = 0;
};
