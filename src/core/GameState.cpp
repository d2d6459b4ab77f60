#include "core/GameState.h"

#include <cstdint>

#include "core/Enumerations.h"

namespace qingwu {

namespace {

using Member = Field GameState::*;

struct FieldEntry {
    std::string_view name;
    Member member;
};

constexpr std::array<FieldEntry, GameState::fieldCount> kFields{{
    {"health", &GameState::health},
    {"money", &GameState::money},
    {"ability", &GameState::ability},
    {"experience", &GameState::experience},
    {"happiness", &GameState::happiness},
    {"morality", &GameState::morality},
    {"social", &GameState::social},
    {"age", &GameState::age},
    {"freeHours", &GameState::freeHours},
    {"monthsLeft", &GameState::monthsLeft},
    {"jobTitle", &GameState::jobTitle},
    {"workIncome", &GameState::workIncome},
    {"car", &GameState::car},
    {"house", &GameState::house},
    {"partner", &GameState::partner},
    {"tamperFlag", &GameState::tamperFlag},
    {"romanceStage", &GameState::romanceStage},
    {"loadCount", &GameState::loadCount},
    {"stockValue", &GameState::stockValue},
    {"stockIndexLast", &GameState::stockIndexLast},
    {"stockTrend", &GameState::stockTrend},
    {"agentTalks", &GameState::agentTalks},
    {"jiyu", &GameState::opportunityCode},
    {"huanwork", &GameState::eventPoolSize},
    {"nandu", &GameState::difficulty},
    {"jieju", &GameState::scorePercent},
    {"shiye", &GameState::careerChance},
    {"aiqing", &GameState::loveChance},
    {"ydzysj", &GameState::professionalReadingCount},
    {"ydqtsj", &GameState::otherReadingCount},
    {"tsfkpd", &GameState::colleaguePartyCount},
    {"txpyjh", &GameState::classmateGatheringCount},
    {"gjgwcf", &GameState::shoppingCount},
    {"cmlydj", &GameState::travelCount},
    {"cjxxpx", &GameState::trainingCount},
    {"zjxxsj", &GameState::restAtHomeCount},
    {"jbhzjz", &GameState::overtimeCount},
    {"swxxyl", &GameState::internetCount},
    {"tyjsyd", &GameState::sportsCount},
    {"hjkwfm", &GameState::parentVisitCount},
}};

}  // namespace

// Written at compile time, so that no start-up order can find it empty.
constexpr std::array<Field GameState::*, GameState::fieldCount> GameState::kMembers = [] {
    std::array<Field GameState::*, fieldCount> members{};
    for (std::size_t i = 0; i < fieldCount; ++i) members[i] = kFields[i].member;
    return members;
}();

GameState::GameState(const Enumerations& tables, Variant variant)
    : jobTitle(tables.startingJob().text),
      car(tables.noCar().text),
      house(tables.noHouse().text),
      partner(tables.noPartner(variant).text) {}

const std::array<std::string_view, GameState::fieldCount>& GameState::fieldNames() {
    static const auto names = [] {
        std::array<std::string_view, fieldCount> result{};
        for (std::size_t i = 0; i < fieldCount; ++i) result[i] = kFields[i].name;
        return result;
    }();
    return names;
}

namespace {

// Effects, conditions and counters name their field at every change, so the name is found by
// hashing into a small open-addressed table instead of comparing it with forty names in turn.
constexpr std::size_t kSlots = 128;  // a power of two, over twice the number of fields

// Length and three letters tell the names apart well enough; collisions only cost a probe.
constexpr std::size_t slotHash(std::string_view name) {
    if (name.empty()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
    return name.size() * 37 + at(0) * 11 + at(name.size() - 1) * 5 + at(name.size() / 2);
}

// Each slot holds a field's index + 1, or 0 when empty.
constexpr std::array<std::uint8_t, kSlots> kSlotTable = [] {
    std::array<std::uint8_t, kSlots> slots{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        std::size_t s = slotHash(kFields[i].name) & (kSlots - 1);
        while (slots[s] != 0) s = (s + 1) & (kSlots - 1);
        slots[s] = static_cast<std::uint8_t>(i + 1);
    }
    return slots;
}();

}  // namespace

int GameState::indexOf(std::string_view name) {
    for (std::size_t s = slotHash(name) & (kSlots - 1); kSlotTable[s] != 0; s = (s + 1) & (kSlots - 1)) {
        const int index = kSlotTable[s] - 1;
        if (kFields[static_cast<std::size_t>(index)].name == name) return index;
    }
    return -1;
}

Field* GameState::field(std::string_view name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &(this->*kFields[static_cast<std::size_t>(index)].member);
}


const Field* GameState::field(std::string_view name) const {
    return const_cast<GameState*>(this)->field(name);
}

}  // namespace qingwu
