#pragma once
// The month's division between work days and free time, set with the main screen's slider.
#include "core/GameState.h"

namespace qingwu {

struct Enumerations;

constexpr int kMinWorkDays = 4;
constexpr int kMaxWorkDays = 30;
constexpr int kNormalWorkDays = 22;

// Free hours of a month with d work days: five on each work day, fifteen on each other day.
int freeHoursFor(int workDays);
// The month's pay: factor × (75d − 550) from 22 days on, factor × 50d below.
double workIncomeFor(int salaryFactor, int workDays);

// The slider moved to d: pay factor from the job, then workDays, freeHours and workIncome.
// Returns the pay factor used.
int applyWorkDays(GameState& state, const Enumerations& tables, int workDays);

}  // namespace qingwu
