/*
 * Makes every challenge draw a function of the seed, the month, the purpose and that purpose's
 * draw count within the month. forDraw points the one shared Stream at this dice, the base source
 * and a purpose. randomUnit counts the draw and hashes the four values together. nextMonth and
 * restore move the counters, and position writes them out.
 */
#include "game/ChallengeDice.h"

#include <sstream>

namespace qingwu {

std::uint64_t stirBits(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

RandomSource& ChallengeDice::forDraw(RandomSource& base, DicePurpose purpose) {
    // Reset on each call, so that a copy of the dice draws through its own counters rather than
    // the original's.
    stream_.dice = this;
    stream_.base = &base;
    stream_.purpose = purpose;
    return stream_;
}

void ChallengeDice::nextMonth() {
    ++month_;
    // The new month's first draw of each purpose is draw number 0.
    draws_ = {};
}

float ChallengeDice::Stream::randomUnit() {
    float queued = 0;
    // A queued value is taken before the counter, so it uses up no draw of the stream.
    if (base && base->takeQueued(queued)) return queued;
    const std::size_t slot = static_cast<std::size_t>(purpose);
    const std::uint32_t draw = dice->draws_[slot]++;
    // Seed, month, purpose and the draw's number each stir the stream on their own.
    std::uint64_t x = stirBits(dice->seed_ ^ stirBits(dice->month_));
    x = stirBits(x ^ stirBits(0x100 + slot));
    x = stirBits(x ^ draw);
    return unitFromBits(static_cast<std::uint32_t>(x >> 32));
}

std::string ChallengeDice::position() const {
    std::string text = std::to_string(month_);
    for (std::uint32_t draws : draws_) text += " " + std::to_string(draws);
    return text;
}

// Accepts a month followed by exactly kDicePurposes counts and nothing more, such as "3 1 0 2 0
// 0". The members are written only once the whole line has parsed.
bool ChallengeDice::restore(const std::string& text) {
    std::istringstream in(text);
    std::uint32_t month = 0;
    std::array<std::uint32_t, kDicePurposes> draws{};
    if (!(in >> month)) return false;
    for (std::uint32_t& count : draws)
        if (!(in >> count)) return false;
    std::string rest;
    if (in >> rest) return false;
    month_ = month;
    draws_ = draws;
    return true;
}

}  // namespace qingwu
