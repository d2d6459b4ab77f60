#pragma once
// All values of one game: the texts the main screen shows and the save file holds, each with its
// number beside it (see Field).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Field.h"
#include "core/Variant.h"

namespace qingwu {

struct Enumerations;

struct GameState {
    Field health = "200";
    Field money = "2000";
    Field ability = "100";
    Field experience = "100";
    Field happiness = "200";
    Field morality = "200";
    Field social = "100";
    Field age = "22";
    Field freeHours = "230";
    Field monthsLeft = "96";
    // The starting rows of the enumeration tables, set by the constructor.
    Field jobTitle;
    Field workIncome = "2200";
    Field car;
    Field house;
    Field partner;
    Field tamperFlag = "0";
    Field romanceStage = "0";
    Field loadCount = "0";
    Field stockValue = "0";
    Field stockIndexLast = "2000";
    Field stockTrend = "100";
    Field agentTalks = "0";
    Field opportunityCode = "0";
    Field eventPoolSize = "89";
    Field difficulty = "作弊";
    Field scorePercent = "100";
    Field careerChance = "1";
    Field loveChance = "1";
    // The twelve activity counters, in the order of the activity buttons.
    Field professionalReadingCount = "0";
    Field otherReadingCount = "0";
    Field colleaguePartyCount = "0";
    Field classmateGatheringCount = "0";
    Field shoppingCount = "0";
    Field travelCount = "0";
    Field trainingCount = "0";
    Field restAtHomeCount = "0";
    Field overtimeCount = "0";
    Field internetCount = "0";
    Field sportsCount = "0";
    Field parentVisitCount = "0";

    // Plan values of the month in progress: not text fields, not saved.
    int workDays = 22;
    bool planLocked = false;

    // A fresh record with the initial values of the variant: the starting job and the "none"
    // rows of the enumeration tables.
    GameState(const Enumerations& tables, Variant variant);

    // Every text field in the order of the record's table.
    static constexpr std::size_t fieldCount = 40;
    static const std::array<std::string_view, fieldCount>& fieldNames();
    // The field with the given name, or nullptr.
    Field* field(std::string_view name);
    const Field* field(std::string_view name) const;
    // The position of a field's name in fieldNames(), or -1: rules that change the same field
    // again and again find it once and reach it by position.
    static int indexOf(std::string_view name);
    Field& fieldAt(std::size_t index) { return this->*kMembers[index]; }
    const Field& fieldAt(std::size_t index) const { return this->*kMembers[index]; }

private:
    static const std::array<Field GameState::*, fieldCount> kMembers;
};

}  // namespace qingwu
