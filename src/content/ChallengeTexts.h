#pragma once
// The window of ours where a challenge code is typed (screens.toml's challenge table).
#include <map>
#include <string>

#include "content/TextTemplate.h"

namespace qingwu {

// The window of ours where a challenge code is typed (or the day's is shown) before it starts.
struct ChallengeTexts {
    std::string caption, intro, code, start, cancel, fixes, gender, path, noOption, copy, best;
    std::string practiceMark;  // beside the code of a practice life of the day's challenge
    TextTemplate dailyIntro;  // {date}
    TextTemplate dayTitle;    // {month} {day}: the daily's day in Beijing
    TextTemplate nextIn;      // {hours} {minutes}: the time until the next daily
    TextTemplate label;       // {code}: the label that names a challenge game's code
    TextTemplate copied;      // {code}
    // Why a typed code is refused.
    TextTemplate empty;   // {example}
    TextTemplate length;  // {count}
    TextTemplate symbol;  // {symbol}
    // A character that takes no ink, by its name: the names of the usual ones by code point
    // ("U+3000": "全角空格"), the others by their code point.
    TextTemplate invisible;  // {name}
    std::map<std::string, std::string, std::less<>> invisibleNames;
    std::string check, choices;
};

}  // namespace qingwu
