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
    std::string listText;   // the row's line: company, level and the pay of a normal month
    std::string company;    // first half of the new `jobTitle`
    std::string level;      // second half of the new `jobTitle`
    std::string levelSaid;  // the level as the success text says it
    int band = 0;         // colour band: 0 基层员工, 1 基层主管, 2 中层经理, 3 高层老总
    int requirement = 0;  // both `ability` and `experience` must reach it
    int maleFee = 0;
    int femaleFee = 0;
    int gain = 0;  // added to happiness, experience, ability and social
};

// The twelve posts, top to bottom.
std::span<const Post> posts();

// The fee a variant pays for a post.
int postFee(const Post& post, Variant variant);

// The `jobTitle` a post leads to.
std::string postJobTitle(const Post& post);

// The status popup's text after being hired for a post.
std::string hiredText(const Post& post, Variant variant);

struct Application {
    bool hired = false;
    std::string text;  // the success text, or the failure message
};

// Applies for a post: on success charges the fee, adds the gains, sets the job (male: refills
// the event pool); on failure changes nothing.
Application applyForPost(GameState& state, Variant variant, const Post& post);

}  // namespace qingwu
