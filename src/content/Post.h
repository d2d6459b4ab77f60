#pragma once
// A row of the talent market as content reads it.
#include <string>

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

// The `jobTitle` a post leads to.
inline std::string postJobTitle(const Post& post) { return post.company + post.level; }

}  // namespace qingwu
