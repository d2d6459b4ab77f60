/*
 * Builds the fixed sequence of role presses that starts a new game for a variant: the gender press
 * carries the variant's integer value, and the path and confirm screens come from the variant's
 * profile.
 */
#include "driver/NewGame.h"

#include "core/ScreenRole.h"
#include "core/ScreenRole.h"
#include "core/VariantProfile.h"
#include "content/Tables.h"
#include "game/ChallengeCode.h"

namespace qingwu {

std::vector<RolePress> newGamePresses(const Tables& tables, Variant variant) {
    std::vector<RolePress> presses{
        {"start", ControlRole::StartGame},
        {"Form1", ControlRole::Agree},
        {"Form1", ControlRole::Gender, static_cast<int>(variant)},
        {tables.profile(variant).screen(ScreenRole::Path), ControlRole::Path, pathIntoGame(tables, variant)},
        {tables.profile(variant).screen(ScreenRole::PathConfirm), ControlRole::Confirm},
    };
    if (variant == Variant::Male) presses.push_back({"nandu", ControlRole::Confirm});
    return presses;
}

}  // namespace qingwu
