#pragma once
// All values of one game, stored as the texts the main screen shows and the save file holds.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Variant.h"

namespace qingwu {

struct GameState {
    std::string health = "200";
    std::string money = "2000";
    std::string ability = "100";
    std::string experience = "100";
    std::string happiness = "200";
    std::string morality = "200";
    std::string social = "100";
    std::string age = "22";
    std::string freeHours = "230";
    std::string monthsLeft = "96";
    std::string jobTitle = "国内中小公司基层员工";
    std::string workIncome = "2200";
    std::string car = "你还没有买车";
    std::string house = "你还没有买房";
    std::string partner;  // set by the variant's constructor
    std::string tamperFlag = "0";
    std::string romanceStage = "0";
    std::string loadCount = "0";
    std::string stockValue = "0";
    std::string stockIndexLast = "2000";
    std::string stockTrend = "100";
    std::string agentTalks = "0";
    std::string jiyu = "0";
    std::string huanwork = "89";
    std::string nandu = "作弊";
    std::string jieju = "100";
    std::string shiye = "1";
    std::string aiqing = "1";
    // The twelve activity counters, in the order of the activity buttons.
    std::string ydzysj = "0";
    std::string ydqtsj = "0";
    std::string tsfkpd = "0";
    std::string txpyjh = "0";
    std::string gjgwcf = "0";
    std::string cmlydj = "0";
    std::string cjxxpx = "0";
    std::string zjxxsj = "0";
    std::string jbhzjz = "0";
    std::string swxxyl = "0";
    std::string tyjsyd = "0";
    std::string hjkwfm = "0";

    // Plan values of the month in progress: not text fields, not saved.
    int workDays = 22;
    bool planLocked = false;

    // A fresh record with the initial values of the variant.
    explicit GameState(Variant variant);

    // Every text field in the order of the record's table.
    static constexpr std::size_t fieldCount = 40;
    static const std::array<std::string_view, fieldCount>& fieldNames();
    // The field with the given name, or nullptr.
    std::string* field(std::string_view name);
    const std::string* field(std::string_view name) const;
    // The position of a field's name in fieldNames(), or -1: rules that change the same field
    // again and again find it once and reach it by position.
    static int indexOf(std::string_view name);
    std::string& fieldAt(std::size_t index);
    const std::string& fieldAt(std::size_t index) const;
};

}  // namespace qingwu
