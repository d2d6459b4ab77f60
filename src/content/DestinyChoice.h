#pragma once
// The female destiny story (destiny.toml): the choices that follow its opening.
#include <string>
#include <vector>

#include "core/Effect.h"

namespace qingwu {

// One of the destiny story's three choices.
struct DestinyChoice {
    std::string caption;
    std::string outcome;  // the text that follows the choice
    std::string message;  // names the changes
    std::vector<Effect> changes;
};

}  // namespace qingwu
