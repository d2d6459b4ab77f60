#pragma once
#include "session/Screen.h"

namespace qingwu {

// `Form6` / `Form16`: the month's random event, and the end of the game in end mode.
class EventScreen final : public Screen {
public:
    explicit EventScreen(Variant variant);
    static const char* idFor(Variant variant) { return variant == Variant::Male ? "Form6" : "Form16"; }
    // Opens the screen of the variant, draws the month's event and shows it.
    static EventScreen& openFor(Session& session, Variant variant);
    // The game is over: only the end button is left.
    void enterEndMode();
    int eventNumber() const { return eventNumber_; }
    NamedValues values(const Session& session) const override;
    bool reusable() const override { return true; }
    void resetForReuse() override;

private:
    void draw(Session& session);
    void answer(Session& session, bool accepted);
    void finishGame(Session& session);

    // The accept button, the end button and the decline button, in this order.
    static constexpr std::size_t kAccept = 0, kEnd = 1, kDecline = 2;

    int eventNumber_ = -1;
    bool endMode_ = false;
};

}  // namespace qingwu
