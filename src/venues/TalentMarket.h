#pragma once
// The talent market's ladder of posts and the job application.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/Variant.h"

namespace qingwu {

struct Post;

// The twelve posts, top to bottom.
// The fee a variant pays for a post.
int postFee(const Post& post, Variant variant);

// The status popup's text after being hired for a post.
std::string hiredText(const Tables& tables, const Post& post, Variant variant);

struct Application {
    bool hired = false;
    std::string text;  // the success text, or the failure message
};

// Applies for a post: on success charges the fee, adds the gains, sets the job (male: refills
// the event pool); on failure changes nothing.
Application applyForPost(const Tables& tables, GameState& state, Variant variant, const Post& post);

}  // namespace qingwu
