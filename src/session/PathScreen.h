#pragma once
#include <span>
#include <string_view>

#include "session/Screen.h"

namespace qingwu {

// One career path of the path screen, with its confirmation and what "确定" leads to.
struct CareerPath {
    std::string_view button;
    std::string_view picture;
    std::string_view confirmation;
    std::string_view maleRefusal;    // empty for the path that leads on
    std::string_view femaleRefusal;
};

// The five paths in the order of the buttons.
std::span<const CareerPath> careerPaths();

// `Form2` / `Form2g`: the graduate's choice of career path.
class PathScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/lu.p";
    explicit PathScreen(Variant variant);

private:
    void choosePath(Session& session, int path);
};

}  // namespace qingwu
