/*
 * Turns generator bits into floats in [0, 1). Scripted sources hand out queued values before
 * drawing.
 */
#include "core/RandomSource.h"

#include <chrono>
#include <cmath>

namespace qingwu {

float unitFromBits(std::uint32_t bits) {
    // The top 24 bits divided by 2^24: the largest result is (2^24 − 1)/2^24, below 1.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

ClockRandom::ClockRandom() { reseed(); }

float ClockRandom::randomUnit() { return unitFromBits(static_cast<std::uint32_t>(generator_())); }

void ClockRandom::reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the clock's high half into the 32-bit seed.
    generator_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

ScriptedRandom::ScriptedRandom(std::uint64_t seed) : generator_(seed) {}

bool ScriptedRandom::queue(double value) {
    const float single = static_cast<float>(value);
    // Checked after the conversion to float: 0.99999999 rounds to 1.0f and is refused.
    if (!std::isfinite(single) || single < 0.0f || single >= 1.0f) return false;
    queue_.push_back(single);
    return true;
}

bool ScriptedRandom::takeQueued(float& value) {
    if (next_ >= queue_.size()) return false;
    value = queue_[next_++];
    if (next_ == queue_.size()) {
        // A drained queue is emptied, so its storage does not keep growing across draws.
        queue_.clear();
        next_ = 0;
    }
    return true;
}

float ScriptedRandom::randomUnit() {
    float value = 0;
    if (takeQueued(value)) return value;
    return unitFromBits(static_cast<std::uint32_t>(generator_() >> 32));
}

}  // namespace qingwu
