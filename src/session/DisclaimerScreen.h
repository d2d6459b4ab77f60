#pragma once
#include <optional>
#include <string_view>

#include "content/ScreenTexts.h"
#include "game/ChallengeCode.h"
#include "session/Screen.h"

namespace qingwu {

// `Form1`: the notice of terms, then the choice of gender. Before a challenge, agreeing starts the
// challenge's game at once: the code has chosen the gender and every other choice.
class DisclaimerScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/form1.p";
    explicit DisclaimerScreen(const ScreenTexts::Disclaimer& texts,
                              std::optional<ChallengeCode> challenge = std::nullopt);
    // Whether the notice still covers the screen (before "同意").
    bool noticeShown() const { return noticeShown_; }
    NamedValues values(const Session& session) const override;
    bool escapeCloses(const Session&) const override { return false; }

private:
    void agree(Session& session);
    void disagree(Session& session);
    void choose(Session& session, Variant variant);
    void startChallenge(Session& session);

    const ScreenTexts::Disclaimer& texts_;
    bool noticeShown_ = true;
    std::optional<ChallengeCode> challenge_;
};

}  // namespace qingwu
