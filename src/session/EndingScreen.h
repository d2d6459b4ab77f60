#pragma once
#include "content/ScreenTexts.h"
#include <optional>

#include "ending/Evaluation.h"
#include "record/HallOfLives.h"
#include "session/Screen.h"

namespace qingwu {

enum class Grade;
struct Messages;

// `Form5` / `Form5g`: the evaluation of the eight years, first as a picture, then the result.
class EndingScreen final : public Screen {
public:
    EndingScreen(const Tables& tables, Variant variant);
    // Shows the ending of the variant: evaluates the game while it opens.
    static EndingScreen& openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;
    void tick(Session& session) override;
    bool revealed() const { return revealed_; }
    const Evaluation& evaluation() const { return evaluation_; }
    // The score as the result text names it, or the hall's mark of a game without one.
    std::string scoreHeadline() const { return evaluation_.scored ? evaluation_.shownScore : std::string(FinishedLife::kNoScore); }
    // The result page, or the second page with the life record: "result", "chart" or "diary".
    const std::string& page() const { return page_; }
    // Whether the life beat the best score of its variant and difficulty in the hall of lives (of
    // its challenge, for a challenge's life).
    bool newRecord() const { return newRecord_; }
    // The challenge's code of a challenge's life (empty for a game started the usual way), and the
    // label that names it.
    const std::string& challenge() const { return challenge_; }
    const std::string& challengeLabel() const { return challengeLabel_; }
    // The achievements the life earned, as the page lists them ("🚗 有车一族、🎂 三十而立").
    static std::string achievementsLine(const Session& session);
    // The grade of the evaluation, as the hall keeps it ("jj04"; empty without a game).
    std::string grade() const;
    // What the player is told when a finished life could not join the hall (None: nothing).
    static std::string hallMessage(const Messages& texts, HallOfLives::Failure failure);

    // Why a file beside the saves could not be written, in the player's words (None: nothing).
    static std::string failureReason(const Messages& texts, HallOfLives::Failure failure);

private:
    void quit(Session& session);
    void showPage(std::string page);
    // Names the challenge the life played, with a button of ours that copies its code.
    void nameChallenge(const std::string& code, const ScreenTexts::Challenge& texts, bool practice);
    // The button that exports the challenge life, and the file it was exported to.
    void offerExport(const SharedLifeTexts& texts);
    void fileChosen(Session& session, const std::filesystem::path& path) override;
    // Adds the life to the hall; the message that it could not be, or nothing.
    std::string enterHall(Session& session);

    const ScreenTexts::Ending& texts_;
    Evaluation evaluation_;
    std::optional<Grade> grade_;
    double openedAt_ = 0;
    bool timerRunning_ = false;
    bool revealed_ = false;
    std::string page_ = "result";
    bool newRecord_ = false;
    std::string death_ = "none";
    std::string challenge_;
    std::string challengeLabel_;
};

}  // namespace qingwu
