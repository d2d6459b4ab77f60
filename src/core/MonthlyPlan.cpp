/*
 * Derives a month's free hours and pay from the chosen work days. applyWorkDays writes both into
 * the state.
 */
#include "core/MonthlyPlan.h"

#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

int freeHoursFor(int workDays) { return 450 - 10 * workDays; }

double workIncomeFor(int salaryFactor, int workDays) {
    // With factor 1: 22 days gives 75 × 22 − 550 = 1100, while 21 days gives 50 × 21 = 1050.
    if (workDays >= kNormalWorkDays) return static_cast<double>(salaryFactor) * (75.0 * workDays - 550.0);
    return static_cast<double>(salaryFactor) * 50.0 * workDays;
}

int applyWorkDays(GameState& state, const Enumerations& tables, int workDays) {
    const int factor = tables.salaryFactorOf(state.jobTitle);
    state.workDays = workDays;
    state.freeHours.setNumber(freeHoursFor(workDays));
    state.workIncome.setNumber(workIncomeFor(factor, workDays));
    return factor;
}

}  // namespace qingwu
