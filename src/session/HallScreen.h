#pragma once
#include "content/ScreenTexts.h"
#include <optional>

#include "game/LifeFile.h"
#include "record/HallOfLives.h"
#include "session/Screen.h"

namespace qingwu {

// `lives`: the window "人生档案" of the menu "游戏" — the hall of finished lives kept beside the
// saves, read when the window opens.
class HallScreen final : public Screen {
public:
    HallScreen(const ScreenTexts::Hall& texts, Variant variant);
    static constexpr const char* kId = "lives";
    static HallScreen& openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;
    // Copies a finished life's challenge code for the player to send to a friend, with the notice
    // the ending's copy shows.
    static void copyChallenge(Session& session, const std::string& code);
    // The kept life file of a challenge life of the hall, if the shelf beside the hall has it.
    static std::optional<LifeFile> keptLife(const Session& session, const FinishedLife& life);
    // Asks where to export a challenge life of the hall; the file chosen receives it.
    void exportLife(Session& session, const FinishedLife& life);
    void fileChosen(Session& session, const std::filesystem::path& path) override;

private:
    std::optional<LifeFile> exporting_;
};

}  // namespace qingwu
