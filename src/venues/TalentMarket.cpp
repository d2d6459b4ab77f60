/*
 * Handles a job application against the game state, with the fee and the success text chosen by
 * variant. On success it charges the fee, raises four attributes, sets the job title and may
 * refill the variant's event pool; on failure it changes nothing.
 */
#include "venues/TalentMarket.h"

#include "content/Messages.h"
#include "content/Post.h"
#include "core/Effect.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"

namespace qingwu {

int postFee(const Post& post, Variant variant) {
    return variant == Variant::Male ? post.maleFee : post.femaleFee;
}

std::string hiredText(const Tables& tables, const Post& post, Variant variant) {
    return tables.messages.hired.fill({post.company, post.levelSaid, std::to_string(postFee(post, variant)),
                                                 std::to_string(post.gain), tables.profile(variant).socialLabel});
}

Application applyForPost(const Tables& tables, GameState& state, Variant variant, const Post& post) {
    // Ability and experience must both reach the requirement.
    if (state.ability.number() < post.requirement ||
        state.experience.number() < post.requirement)
        return {false, tables.messages.applicationFailed};
    // The male fee is rounded like the attributes; the female cash is written as it comes.
    const auto feeRounding = tables.profile(variant).roundedFees ? Effect::Rounding::HalfEven : Effect::Rounding::None;
    Effect::add("money", -postFee(post, variant), feeRounding).apply(state);
    // Each of the four attributes gains the same post.gain.
    for (const char* field : {"happiness", "social", "ability", "experience"})
        Effect::add(field, post.gain, Effect::Rounding::HalfEven).apply(state);
    state.jobTitle = postJobTitle(post);
    const VariantProfile& profile = tables.profile(variant);
    // Only a profile with a non-empty hired pool overwrites its event pool field.
    if (!profile.hiredEventPool.empty()) *state.field(profile.eventPoolField) = profile.hiredEventPool;
    return {true, hiredText(tables, post, variant)};
}

}  // namespace qingwu
