#pragma once
#include <functional>
#include <string>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

class StoryScript;

// The story screens `gf` (昭君), `gfsn` (十娘) and `gfxy` (小樱): numbered lines over pictures
// and music, stepped through with "继续", with one choice each.
class StoryScreen final : public Screen {
public:
    enum class Story { ZhaoJun, ShiNiang, XiaoYing };
    StoryScreen(const Tables& tables, Story story);
    // Shows the story's screen (an open one stays as it is) at the scene its stage selects.
    static void openFor(Session& session, Story story);
    // The script a story plays.
    static const StoryScript& scriptOf(const Tables& tables, Story story);
    NamedValues values(const Session& session) const override;
    int storyLine() const { return storyLine_; }
    // Every title and line the screen can show.
    const StoryScript& script() const { return script_; }

private:
    void next(Session& session);
    void choose(Session& session, int choice);
    void leave(Session& session);
    void setAgencyTalkOffset(Session& session);
    void show(std::string_view caption, bool visible) { control(caption).visible = visible; }

    const ScreenTexts::Story& texts_;
    Story story_;
    const StoryScript& script_;
    int storyLine_ = 0;
};

}  // namespace qingwu
