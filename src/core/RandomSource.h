#pragma once
// The one source of randomness of a game: clock-seeded in play, scripted in tests and the driver.
#include <cstdint>
#include <deque>
#include <random>

namespace qingwu {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform single-precision draw in [0, 1); never 1.0.
    virtual float randomUnit() = 0;
    // Seeds the generator anew (from the clock in play; scripted sources keep their sequence).
    virtual void reseed() = 0;
};

// Maps 24 random bits to a float in [0, 1): every value is exact and below 1.
float unitFromBits(std::uint32_t bits);

// Play: reseeded from the system clock wherever the rules ask for it.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    float randomUnit() override;
    void reseed() override;

private:
    std::mt19937 generator_;
};

// Tests and the headless driver: queued values first, then a generator seeded once from a number.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed = 0);
    // Queues a value that a later draw returns; false (and nothing queued) when it is not in [0, 1).
    bool queue(double value);
    float randomUnit() override;
    // Keeps the queue and the sequence: the driver never reads the clock.
    void reseed() override {}
    std::size_t queued() const { return queue_.size(); }

private:
    std::deque<float> queue_;
    std::mt19937_64 generator_;
};

}  // namespace qingwu
