#include "session/EventScreen.h"

#include <cstdio>

#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "events/EventTable.h"
#include "session/EndingScreen.h"
#include "session/OpportunityEnding.h"
#include "session/ResultPopup.h"
#include "session/Session.h"

namespace qingwu {

namespace {

std::string promptPicture(std::int64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "pict/sj%02lld.p", static_cast<long long>(number));
    return name;
}

// Prompts start with four blanks; the late events of the variant with five.
std::string indent(Variant variant, int number) {
    return number >= profileOf(variant).fiveBlankPromptsFrom ? "     " : "    ";
}

}  // namespace

EventScreen::EventScreen(Variant variant)
    : Screen(screenId(variant, ScreenRole::Event), variant, "随机事件", false) {
    addButton("确定", [this](Session& s) { answer(s, true); });
    const int end = addButton("确定", [this](Session& s) { finishGame(s); });
    addButton("放弃", [this](Session& s) { answer(s, false); });
    controls()[static_cast<std::size_t>(end)].visible = false;
}

EventScreen& EventScreen::openFor(Session& session, Variant variant) {
    auto& screen = session.openScreen<EventScreen>(variant);
    screen.draw(session);
    return screen;
}

NamedValues EventScreen::values(const Session&) const { return {{"eventNumber", std::to_string(eventNumber_)}}; }

void EventScreen::draw(Session& session) {
    GameState* game = session.game();
    if (!game) return;
    session.random().reseed();
    const double u = session.random().randomUnit();
    const VariantProfile& profile = profileOf(variant());
    const double pool =
        profile.eventPoolField.empty() ? profile.eventPool : parseNumber(*game->field(profile.eventPoolField));
    eventNumber_ = static_cast<int>(roundHalfEven(floorNumber(pool * u)));

    const EventEntry* entry = EventTable::of(variant()).find(eventNumber_);
    if (!entry) return;  // an edited pool size can draw past the table: nothing to show
    session.showText(*this, indent(variant(), eventNumber_) + entry->prompt.pick(*game));
    session.showPicture(*this, promptPicture(entry->picture.pick(*game)));
    if (entry->onShow.kind != OnShow::Kind::None) {
        const double trend = static_cast<double>(roundHalfEven(parseNumber(game->stockTrend)));
        double changed = entry->onShow.kind == OnShow::Kind::Add ? trend + entry->onShow.amount
                                                                  : trend * entry->onShow.amount;
        if (entry->onShow.kind == OnShow::Kind::Multiply && entry->onShow.floor) {
            // Multiply by the whole percentage before dividing, so 0.8 × 90 stays 72.
            changed = floorNumber(trend * roundHalfEven(entry->onShow.amount * 100) / 100.0);
        }
        game->stockTrend = formatNumber(changed);
    }
    control("确定", 1).visible = true;
}

void EventScreen::enterEndMode() {
    endMode_ = true;
    control("确定", 1).visible = false;
    control("放弃").visible = false;
    control("确定", 2).visible = true;
}

void EventScreen::answer(Session& session, bool accepted) {
    GameState* game = session.game();
    if (!game) return;
    const EventEntry* entry = EventTable::of(variant()).find(eventNumber_);
    const Outcome* outcome = entry ? chooseOutcome(accepted ? entry->accept : entry->decline, *game) : nullptr;
    std::string icon;
    std::string message;
    if (outcome) {
        message = outcome->message;
        if (outcome->donatePay) {
            // The donated pay is written as an amount, without the field's leading blank.
            const double pay = parseNumber(game->workIncome);
            message += formatPlainNumber(pay);
            Effect::add("money", -pay).apply(*game);
        }
        applyEffects(*game, outcome->effects);
        if (!outcome->job.empty()) game->jobTitle = outcome->job;
        if (!outcome->huanwork.empty()) game->huanwork = outcome->huanwork;
        icon = "pict/face/" + std::to_string(outcome->face) + ".gif";
    }
    session.lifeRecord().answer(accepted ? "确定" : "放弃", message);
    // The popup takes over blocking the main screen before the event screen lets go of it.
    ResultPopup::show(session, variant(), icon, message, true);
    session.close(id());
}

void EventScreen::finishGame(Session& session) {
    session.lifeRecord().answer("确定 2", {});
    if (variant() == Variant::Male) {
        OpportunityEnding::openFor(session);
        session.close(id());
    } else {
        EndingScreen::openFor(session, Variant::Female);
        session.close(screenId(Variant::Female, ScreenRole::Main));
        session.close(id());
    }
}

}  // namespace qingwu
