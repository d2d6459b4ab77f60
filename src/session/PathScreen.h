#pragma once
#include <span>

#include "content/Tables.h"
#include "session/Screen.h"

namespace qingwu {

struct CareerPath;

// The five paths in the order of the buttons (content: messages.toml).
std::span<const CareerPath> careerPaths(const Tables& tables);

// `Form2` / `Form2g`: the graduate's choice of career path.
class PathScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/lu.p";
    PathScreen(const Tables& tables, Variant variant);

private:
    void choosePath(Session& session, int path);
};

}  // namespace qingwu
