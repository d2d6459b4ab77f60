#pragma once
#include <array>
#include <string>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

struct BackgroundGroup;

// `nandu`: background, personality, major, work direction and difficulty of a male game.
class DifficultyScreen final : public Screen {
public:
    explicit DifficultyScreen(const Tables& tables);
    NamedValues values(const Session& session) const override;
    bool escapeCloses(const Session&) const override { return false; }
    // The option chosen in each group, -1 where none is.
    const std::array<int, 5>& chosen() const { return chosen_; }
    // The choice the screen opens with: no background, personality, major or direction, the
    // first difficulty.
    static constexpr std::array<int, 5> kPreselected{-1, -1, -1, -1, 0};
    // The group of the difficulty, the last one.
    static constexpr std::size_t kDifficultyGroup = 4;

private:
    void choose(int group, int option);
    void confirm(Session& session);

    std::span<const BackgroundGroup> groups_;
    std::array<int, 5> chosen_ = kPreselected;
    std::array<int, 5> firstControl_{};
};

}  // namespace qingwu
