#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form3` / `Form14`: the confirmation of one career path.
class PathConfirmScreen final : public Screen {
public:
    PathConfirmScreen(const Tables& tables, Variant variant, int path);
    int path() const { return path_; }

private:
    void confirm(Session& session);
    void reconsider(Session& session);
    void backToPaths(Session& session);

    int path_;
};

}  // namespace qingwu
