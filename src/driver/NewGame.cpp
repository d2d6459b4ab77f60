#include "driver/NewGame.h"

#include "content/ScreenIds.h"
#include "core/VariantProfile.h"
#include "content/Tables.h"

namespace qingwu {

namespace {

// The row of the career path that leads into the game: the one no refusal answers.
int pathIntoGame(const Tables& tables, Variant variant) {
    const auto& paths = tables.messages.paths;
    const std::size_t side = variant == Variant::Male ? 0 : 1;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i].refusal[side].empty()) return static_cast<int>(i);
    return 0;
}

}  // namespace

std::vector<RolePress> newGamePresses(const Tables& tables, Variant variant) {
    std::vector<RolePress> presses{
        {"start", ControlRole::StartGame},
        {"Form1", ControlRole::Agree},
        {"Form1", ControlRole::Gender, static_cast<int>(variant)},
        {screenId(variant, ScreenRole::Path), ControlRole::Path, pathIntoGame(tables, variant)},
        {screenId(variant, ScreenRole::PathConfirm), ControlRole::Confirm},
    };
    if (variant == Variant::Male) presses.push_back({"nandu", ControlRole::Confirm});
    return presses;
}

}  // namespace qingwu
