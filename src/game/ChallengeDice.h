#pragma once
// The dice of a challenge: every draw comes from a stream of its own, derived from the
// challenge's seed, the month and what the draw is for, so that a visit to the lottery or not
// never changes the events of a later month. A value queued on the game's own source (the
// driver's `random`) is still used first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/RandomSource.h"

namespace qingwu {

// Stirs the bits of a number (SplitMix64): every bit of the result depends on every bit given.
std::uint64_t stirBits(std::uint64_t x);

enum class DicePurpose { Trend, Event, Stock, House, Lottery };
inline constexpr std::size_t kDicePurposes = 5;

class ChallengeDice {
public:
    explicit ChallengeDice(std::uint64_t seed) : seed_(seed) {}

    // The source for one draw of a purpose in the current month, queued values of `base` first.
    RandomSource& forDraw(RandomSource& base, DicePurpose purpose);
    // A month advance: the next month's streams start.
    void nextMonth();

    // Where the streams stand, as a save keeps it ("month draws draws …"), and read back; false
    // and nothing changed for a text that is no such line.
    std::string position() const;
    bool restore(const std::string& text);

private:
    class Stream final : public RandomSource {
    public:
        float randomUnit() override;
        // The clock's reseeds of the venues draw from the same stream.
        void reseed() override {}
        ChallengeDice* dice = nullptr;  // set for each draw: the dice may have been copied
        RandomSource* base = nullptr;
        DicePurpose purpose = DicePurpose::Trend;
    };

    std::uint64_t seed_;
    std::uint32_t month_ = 0;
    std::array<std::uint32_t, kDicePurposes> draws_{};  // draws of each purpose this month
    Stream stream_;
};

}  // namespace qingwu
