#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

struct MonthOutcome;

// `Form6` / `Form16`: the month's random event, and the end of the game in end mode.
class EventScreen final : public Screen {
public:
    EventScreen(const Tables& tables, Variant variant);
    // Opens the screen of the variant and shows the event the month advance drew.
    static EventScreen& openFor(Session& session, Variant variant, const MonthOutcome& month);
    // The game is over: only the end button is left.
    void enterEndMode();
    int eventNumber() const { return eventNumber_; }
    NamedValues values(const Session& session) const override;
    bool reusable() const override { return true; }
    void resetForReuse() override;

private:
    void show(Session& session, const MonthOutcome& month);
    void answer(Session& session, bool accepted);
    void finishGame(Session& session);

    // The accept button, the end button and the decline button, in this order.
    static constexpr std::size_t kAccept = 0, kEnd = 1, kDecline = 2;

    int eventNumber_ = -1;
    bool endMode_ = false;
};

}  // namespace qingwu
