#pragma once
// A random source that counts the draws made from it, for the tests that check who draws when.
#include <cstdint>

#include "core/RandomSource.h"

namespace qingwu {

class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(std::uint64_t seed = 5) : inner_(seed) {}
    float randomUnit() override {
        ++draws;
        return inner_.randomUnit();
    }
    void reseed() override {}
    int draws = 0;

private:
    ScriptedRandom inner_;
};

}  // namespace qingwu
