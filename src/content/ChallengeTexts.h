#pragma once
// The window of ours where a challenge code is typed (screens.toml's challenge table).
#include <string>

#include "content/TextTemplate.h"

namespace qingwu {

// The window of ours where a challenge code is typed (or the day's is shown) before it starts.
struct ChallengeTexts {
    std::string caption, intro, code, start, cancel, fixes, gender, path, noOption, copy, best;
    TextTemplate dailyIntro;  // {date}
    TextTemplate label;       // {code}: the label that names a challenge game's code
    TextTemplate copied;      // {code}
    // Why a typed code is refused.
    TextTemplate empty;   // {example}
    TextTemplate length;  // {count}
    TextTemplate symbol;  // {symbol}
    std::string check, choices;
};

}  // namespace qingwu
