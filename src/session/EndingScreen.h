#pragma once
#include "ending/Evaluation.h"
#include "session/Screen.h"

namespace qingwu {

// `Form5` / `Form5g`: the evaluation of the eight years, first as a picture, then the result.
class EndingScreen final : public Screen {
public:
    explicit EndingScreen(Variant variant);
    // Shows the ending of the variant: evaluates the game while it opens.
    static EndingScreen& openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;
    void tick(Session& session) override;
    bool revealed() const { return revealed_; }
    const Evaluation& evaluation() const { return evaluation_; }
    // The score as the result text names it, or "无分数" when the score is withheld.
    std::string scoreHeadline() const { return evaluation_.scored ? evaluation_.shownScore : "无分数"; }

private:
    void quit(Session& session);

    Evaluation evaluation_;
    double openedAt_ = 0;
    bool timerRunning_ = false;
    bool revealed_ = false;
};

}  // namespace qingwu
