#include "venues/TalentMarket.h"

#include <array>

#include "core/Numbers.h"

namespace qingwu {

namespace {

constexpr std::array<Post, 12> kPosts{{
    {"国内中小公司  基层员工 月收入2200", "国内中小公司", "基层员工", "基层员工", 0, 100, 500, 500,
     1},
    {"国内知名公司  基层员工 月收入3300", "国内知名公司", "基层员工", "基层员工", 0, 500, 1000,
     1000, 2},
    {"海外驻华公司  基层员工 月收入4400", "海外驻华公司", "基层员工", "基层员工", 0, 800, 1500,
     1500, 3},
    {"国内中小公司  基层主管 月收入4400", "国内中小公司", "基层主管", "基层主管", 1, 1000, 2000,
     2000, 3},
    {"国内知名公司  基层主管 月收入6600", "国内知名公司", "基层主管", "基层主管领导", 1, 1500, 2500,
     2500, 4},
    {"海外驻华公司  基层主管 月收入8800", "海外驻华公司", "基层主管", "基层主管", 1, 2000, 3000,
     3000, 5},
    {"国内中小公司  中层经理 月收入8800", "国内中小公司", "中层经理", "中层经理", 2, 2500, 3500,
     3500, 5},
    {"国内知名公司  中层经理 月收入13200", "国内知名公司", "中层经理", "中层经理", 2, 3000, 4000,
     4000, 6},
    {"海外驻华公司  中层经理 月收入17600", "海外驻华公司", "中层经理", "中层经理", 2, 3500, 4500,
     4500, 7},
    {"国内中小公司  高层老总 月收入17600", "国内中小公司", "高层老总", "高层老总", 3, 4000, 5000,
     5000, 7},
    {"国内知名公司  高层老总 月收入26400", "国内知名公司", "高层老总", "高层老总", 3, 4500, 4500,
     5500, 8},
    {"海外驻华公司  高层老总 月收入35200", "海外驻华公司", "高层老总", "高层老总", 3, 5000, 6000,
     6000, 9},
}};

}  // namespace

std::span<const Post> posts() {
    return kPosts;
}

int postFee(const Post& post, Variant variant) {
    return variant == Variant::Male ? post.maleFee : post.femaleFee;
}

std::string postJobTitle(const Post& post) {
    return std::string(post.company) + std::string(post.level);
}

std::string hiredText(const Post& post, Variant variant) {
    const std::string n = std::to_string(post.gain);
    const char* social = variant == Variant::Male ? "，交际+" : "，魅力+";
    return "你换到" + std::string(post.company) + "做" + std::string(post.levelSaid) + "！花费" +
           std::to_string(postFee(post, variant)) + "元，快乐+" + n + "，经验+" + n + "，能力+" +
           n + social + n + "。";
}

Application applyForPost(GameState& state, Variant variant, const Post& post) {
    if (parseNumber(state.ability) < post.requirement ||
        parseNumber(state.experience) < post.requirement)
        return {false, std::string(kApplicationFailed)};
    const double fee = postFee(post, variant);
    // The male fee is rounded like the attributes; the female cash is written as it comes.
    state.money = variant == Variant::Male ? addRounded(state.money, -fee)
                                           : formatNumber(parseNumber(state.money) - fee);
    state.happiness = addRounded(state.happiness, post.gain);
    state.social = addRounded(state.social, post.gain);
    state.ability = addRounded(state.ability, post.gain);
    state.experience = addRounded(state.experience, post.gain);
    state.jobTitle = postJobTitle(post);
    if (variant == Variant::Male) state.huanwork = "89";
    return {true, hiredText(post, variant)};
}

}  // namespace qingwu
