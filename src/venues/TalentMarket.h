#pragma once
// The talent market's ladder of posts and the job application.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/GameState.h"
#include "core/Variant.h"

namespace qingwu {

// One row of the market: what the list shows, the job it leads to and what it asks and gives.
struct Post {
    std::string_view listText;   // the row's line, pay included
    std::string_view company;    // first half of the new `jobTitle`
    std::string_view level;      // second half of the new `jobTitle`
    std::string_view levelSaid;  // the level as the success text says it
    int band;         // colour band: 0 基层员工, 1 基层主管, 2 中层经理, 3 高层老总
    int requirement;  // both `ability` and `experience` must reach it
    int maleFee;
    int femaleFee;
    int gain;  // added to happiness, experience, ability and social
};

// The twelve posts, top to bottom.
std::span<const Post> posts();

// The fee a variant pays for a post.
int postFee(const Post& post, Variant variant);

// The `jobTitle` a post leads to.
std::string postJobTitle(const Post& post);

// The status popup's text after being hired for a post.
std::string hiredText(const Post& post, Variant variant);

inline constexpr std::string_view kApplicationFailed = "应聘失败，因为你的经验能力还不够。";

struct Application {
    bool hired = false;
    std::string text;  // the success text, or the failure message
};

// Applies for a post: on success charges the fee, adds the gains, sets the job (male: refills
// the event pool); on failure changes nothing.
Application applyForPost(GameState& state, Variant variant, const Post& post);

}  // namespace qingwu
