#pragma once
// The main screen's words (screens.toml's main and mainLabels tables).
#include <string>

namespace qingwu {

struct MainTexts {
    std::string caption, slider, nextMonth;
    // The venues' buttons: stock market, talent market, estate agency, car supermarket,
    // matchmaking agency, lottery (the order of the venues).
    std::string venues[6];
    // The volume menu's entries, loudest first.
    std::string volumes[4];
    std::string gameMenu, optionsMenu, helpMenu;
    std::string newGame, save, load, lifeRecord, hall, achievements, daily, explain;
    std::string help, tips, homePage, ranking, authorMessage, about;
    // The fixed texts of the panels, around the values and controls.
    struct Labels {
        std::string status, plan, city;
        std::string monthsBefore, monthsAfter;        // … monthsLeft …
        std::string workSide, freeSide;               // the slider's two ends
        std::string freeHoursBefore, freeHoursAfter;  // … freeHours …
        std::string workIncome;
    } labels;
};

}  // namespace qingwu
