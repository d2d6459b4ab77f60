#pragma once
#include <string_view>

namespace qingwu {

// The banner across the top of a venue's window: an emblem, the venue's name and its motto.
struct VenueBanner {
    std::string_view emblem;
    std::string_view title;
    std::string_view motto;
};

}  // namespace qingwu
