#include "session/MatchmakingScreen.h"

#include "core/Numbers.h"
#include "events/Condition.h"
#include "session/MainScreen.h"
#include "session/ResultPopup.h"
#include "session/Session.h"
#include "stories/Candidates.h"

namespace qingwu {

MatchmakingScreen::MatchmakingScreen(Variant variant)
    : Screen(variant == Variant::Male ? "Form11" : "Form11g", variant, "红娘婚介", true) {
    const auto people = candidates(variant);
    for (std::size_t i = 0; i < people.size(); ++i) {
        Control photo;
        photo.caption = std::string(people[i].name);
        photo.tooltip = std::string(people[i].tooltip);
        photo.onPress = [this, i](Session& s) { meet(s, i); };
        addControl(std::move(photo));
    }
    Control picture;
    picture.caption = "picture";
    picture.kind = ControlKind::Picture;
    if (variant == Variant::Male) {
        picture.tooltip = "欢迎光临红娘婚介，我这里有十大美女的资料，鼠标点我可以了解她们各自的要求条件。";
        picture.onPress = [this](Session&) { showRules(); };
    }
    addControl(std::move(picture));
    setPictureSilently(variant == Variant::Male ? "pict/work4.p" : "pict/hn.p");
}

void MatchmakingScreen::openFor(Session& session, Variant variant) {
    auto& agency = session.openScreen<MatchmakingScreen>(variant);
    const GameState* game = session.game();
    if (!game) return;
    const auto people = candidates(variant);
    for (std::size_t i = 0; i < people.size(); ++i) {
        Control& photo = agency.controls()[i];
        photo.enabled = game->partner != people[i].partner;
        photo.visible = true;
        if (variant == Variant::Male) {
            // The break-up stages hide her photo until the stage changes.
            if (people[i].name == "昭君" && game->romanceStage == "3") photo.visible = false;
            if (people[i].name == "十娘" && game->romanceStage == "13") photo.visible = false;
        }
    }
}

NamedValues MatchmakingScreen::values(const Session&) const {
    if (variant() == Variant::Female) return {};
    return {{"rules", rulesShown_ ? "shown" : "hidden"}};
}

void MatchmakingScreen::showRules() { rulesShown_ = true; }

void MatchmakingScreen::meet(Session& session, std::size_t index) {
    GameState* game = session.game();
    if (!game) return;
    const Candidate& person = candidates(variant())[index];
    const bool success = Condition::parse(person.requirement).holds(*game);
    // The meeting's popup leaves the main screen as it is.
    ResultPopup::show(session, variant(), success ? "pict/face/63.gif" : "pict/face/64.gif",
                      std::string(success ? person.success : person.failure), false);
    session.lifeRecord().noteVenue("相亲 " + std::string(person.name) + (success ? "" : " 未成"));
    if (success) {
        game->partner = std::string(person.partner);
        if (!person.romanceStage.empty()) game->romanceStage = std::string(person.romanceStage);
    }
    game->money = formatNumber(parseNumber(game->money) - 1000);
    if (auto* main = dynamic_cast<MainScreen*>(session.mainScreen())) main->closeVenue(Venue::Matchmaking);
    session.close(id());
}

}  // namespace qingwu
