#pragma once
#include <string_view>
#include "core/GameState.h"
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `man`: the female destiny story of a holiday romance, with three choices.
class DestinyScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/man.p";
    explicit DestinyScreen(const Tables& tables);
    // Opens the story (it disables the female main screen until "走吧").
    static void openFor(Session& session);
    NamedValues values(const Session& session) const override;

private:
    const ScreenTexts::Destiny& texts_;

    void choose(Session& session, int choice);
    void go(Session& session);

    int chosen_ = -1;
};

}  // namespace qingwu
