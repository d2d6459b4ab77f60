#pragma once
// The one source of randomness of a game: clock-seeded in play, scripted in tests and the driver.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <random>

namespace qingwu {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform single-precision draw in [0, 1); never 1.0.
    virtual float randomUnit() = 0;
    // Seeds the generator anew (from the clock in play; scripted sources keep their sequence).
    virtual void reseed() = 0;
    // Takes a value queued ahead of every draw, if there is one (only scripted sources queue).
    virtual bool takeQueued(float& value) {
        (void)value;
        return false;
    }
};

// The 64-bit Mersenne Twister of the standard library (std::mt19937_64), draw for draw, but
// seeded and twisted a word at a time as the draws reach it: a game that draws a handful of
// numbers from a fresh generator pays for a handful of words instead of all 312 twice.
class MersenneTwister64 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit MersenneTwister64(result_type seed = 5489u) {
        words_[0] = seed;
        seeded_ = 1;
    }

    result_type operator()() {
        if (next_ == kWords) next_ = 0;
        twist(next_);
        result_type z = words_[next_++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        z ^= z >> 43;
        return z;
    }

private:
    static constexpr std::size_t kWords = 312, kShift = 156;

    // Twists word k in place, as the whole-array twist would at its step k: the words after k
    // are still of the last round, the words before it (reached through k + 156 − 312) of this one.
    void twist(std::size_t k) {
        const std::size_t following = k + 1 == kWords ? 0 : k + 1;
        const std::size_t partner = k + kShift < kWords ? k + kShift : k + kShift - kWords;
        if (seeded_ < kWords) seedThrough(k + kShift < kWords ? k + kShift : kWords - 1);
        const result_type y = (words_[k] & ~0x7fffffffULL) | (words_[following] & 0x7fffffffULL);
        words_[k] = words_[partner] ^ (y >> 1) ^ ((y & 1) ? 0xb5026f5aa96619e9ULL : 0);
    }
    void seedThrough(std::size_t last) {
        for (; seeded_ <= last; ++seeded_) {
            const result_type before = words_[seeded_ - 1];
            words_[seeded_] = 6364136223846793005ULL * (before ^ (before >> 62)) + seeded_;
        }
    }

    result_type words_[kWords]{};
    std::size_t seeded_ = 0;  // words_[0, seeded_) hold the seed's words (or newer)
    std::size_t next_ = 0;    // the word the next draw twists and reads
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
    bool takeQueued(float& value) override;
    std::size_t queued() const { return queue_.size() - next_; }

private:
    std::vector<float> queue_;  // drawn from `next_` on; empty until a value is queued
    std::size_t next_ = 0;
    MersenneTwister64 generator_;
};

}  // namespace qingwu
