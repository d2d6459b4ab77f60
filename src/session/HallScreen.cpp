#include "session/HallScreen.h"

#include "record/SaveStore.h"
#include "record/HallOfLives.h"
#include "session/Session.h"

namespace qingwu {

HallScreen::HallScreen(Variant variant) : Screen(kId, variant, "人生档案", true) {
    addButton("关闭", [](Session& s) { s.close(kId); });
}

HallScreen& HallScreen::openFor(Session& session, Variant variant) {
    return session.openScreen<HallScreen>(variant);
}

NamedValues HallScreen::values(const Session& session) const {
    const HallOfLives hall = session.hallOfLives();
    const char* state = hall.state() == HallOfLives::State::Unavailable ? "unavailable"
                        : hall.state() == HallOfLives::State::Empty     ? "empty"
                                                                        : "read";
    return {{"hall", state}, {"lives", std::to_string(hall.lives().size())}};
}

}  // namespace qingwu
