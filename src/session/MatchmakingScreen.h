#pragma once
#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form11` / `Form11g`: the matchmaking agency with its ten candidates, one meeting a month.
class MatchmakingScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    MatchmakingScreen(const Tables& tables, Variant variant);
    // Opens the agency of the variant with the photos the current partner and stage allow.
    static void openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;

private:
    const ScreenTexts::Matchmaking& texts_;
    void meet(Session& session, std::size_t candidate);
    void showRules();

    bool rulesShown_ = false;
};

}  // namespace qingwu
