/*
 * Replays a shared life file against a Game to check whether its choices reproduce its ending. One
 * constructor creates and owns a Game; the other drives the caller's Game. Both start the file's
 * challenge at once unless the code or the variant does not fit. playMonth applies choice words in
 * order up to each month advance and marks the replay diverged as soon as a word cannot be read or
 * applied. finish then compares the end state with the file. random_ and the open stock and agency
 * visits carry over from one choice to the next.
 */
#include "game/LifeReplay.h"

#include "content/CarOffer.h"
#include "content/DestinyChoice.h"
#include "content/HouseType.h"
#include "content/Post.h"
#include "content/StoryScript.h"
#include "stories/Candidates.h"

namespace qingwu {

LifeReplay::LifeReplay(const Tables& tables, LifeFile file)
    : tables_(&tables), file_(std::move(file)), own_(std::make_unique<Game>(tables, file_.variant)), game_(own_.get()) {
    begin();
}

LifeReplay::LifeReplay(const Tables& tables, LifeFile file, Game& game)
    : tables_(&tables), file_(std::move(file)), game_(&game) {
    begin();
}

void LifeReplay::begin() {
    const std::optional<ChallengeCode> code = readPlayable(*tables_, file_.code);
    // The code, the file and the game must all agree on the variant; otherwise no challenge
    // starts.
    if (!code || code->variant != file_.variant || game_->variant() != file_.variant) {
        outcome_ = Outcome::NotPlayable;
        return;
    }
    game_->startChallenge(*code);
}

// Returns false when a choice names a row, story, visit or candidate that is not there, which
// playMonth turns into Diverged; these bounds are checked before the game is called.
bool LifeReplay::apply(const Choice& choice) {
    Game& game = *game_;
    const auto& n = choice.numbers;
    auto within = [](std::int64_t value, std::size_t size) { return value >= 0 && static_cast<std::size_t>(value) < size; };
    switch (choice.kind) {
        case ChoiceKind::Plan: game.plan(static_cast<int>(n[0])); return true;
        case ChoiceKind::Activity:
            if (!within(n[0], tables_->activitiesOf(game.variant()).size())) return false;
            game.doActivity(static_cast<std::size_t>(n[0]));
            return true;
        case ChoiceKind::NextMonth: return false;  // played by playMonth()
        case ChoiceKind::Accept:
        case ChoiceKind::Decline: game.answer(choice.kind == ChoiceKind::Accept); return true;
        case ChoiceKind::Finish: game.finish(); return true;
        case ChoiceKind::Opportunity:
            game.reactToOpportunity(static_cast<int>(n[0]), static_cast<int>(n[1]));
            return true;
        case ChoiceKind::Destiny:
            if (!within(n[0], tables_->destinyChoices.size())) return false;
            game.chooseDestiny(static_cast<int>(n[0]));
            return true;
        case ChoiceKind::StoryLine:
        case ChoiceKind::StoryEnd:
        case ChoiceKind::StoryChoice: {
            const StoryPart* part = storyPartAt(*tables_, static_cast<int>(n[0]), static_cast<int>(n[1]));
            if (!part) return false;
            if (choice.kind == ChoiceKind::StoryLine) game.storyLine(*part, static_cast<int>(n[2]));
            else if (choice.kind == ChoiceKind::StoryEnd) game.endStoryPart(part->end);
            else if (within(n[2], part->end.stages.size())) game.chooseStoryStage(part->end, static_cast<int>(n[2]));
            else return false;
            return true;
        }
        case ChoiceKind::StoryLeave: {
            const Girlfriend* girl = girlfriendOf(*tables_, static_cast<int>(n[0]));
            if (!girl) return false;
            game.leaveStory(*girl);
            return true;
        }
        case ChoiceKind::Post:
            if (!within(n[0], tables_->posts.size())) return false;
            game.applyForPost(static_cast<std::size_t>(n[0]));
            return true;
        // The visit opened here serves the buy, sell and leave choices that follow; without one,
        // those choices fail.
        case ChoiceKind::StockOpen: stockVisit_ = game.openStockMarket(random_); return true;
        case ChoiceKind::StockBuy:
        case ChoiceKind::StockSell:
            if (!stockVisit_) return false;
            game.tradeStock(*stockVisit_, choice.kind == ChoiceKind::StockBuy ? StockTrade::Buy : StockTrade::Sell,
                            choice.amount);
            return true;
        case ChoiceKind::StockLeave:
            if (!stockVisit_) return false;
            game.leaveStockMarket(*stockVisit_);
            return true;
        case ChoiceKind::Car:
            if (!within(n[0], tables_->carOffers.size())) return false;
            game.buyCar(static_cast<std::size_t>(n[0]));
            return true;
        case ChoiceKind::AgencyOpen:
            // houseIndex_ changes only when the agency draws an index; otherwise it keeps its
            // earlier value.
            if (const std::optional<std::int64_t> index = game.openEstateAgency(random_)) houseIndex_ = index;
            return true;
        case ChoiceKind::Talk: game.talkToReceptionist(); return true;
        case ChoiceKind::TurnDown: game.turnDownOuting(); return true;
        case ChoiceKind::House:
            // The price index is the visit's own draw: a file cannot choose it.
            if (!within(n[0], tables_->houseOffers.size()) || houseIndex_ != n[1]) return false;
            game.buyHouse(static_cast<std::size_t>(n[0]), n[1]);
            return true;
        case ChoiceKind::Resell:
            // Reselling also needs the index drawn by the current visit.
            if (houseIndex_ != n[0]) return false;
            game.resellHouse(n[0]);
            return true;
        case ChoiceKind::AgencyLeave: game.leaveEstateAgency(n[0] != 0); return true;
        case ChoiceKind::Ticket: game.buyTicket(random_); return true;
        case ChoiceKind::Meet:
            if (!within(n[0], candidates(*tables_, game.variant()).size())) return false;
            game.meet(static_cast<std::size_t>(n[0]));
            return true;
        case ChoiceKind::Load: return choice.load && game.replayLoad(*choice.load);
    }
    return false;
}

std::optional<LifeReplay::Month> LifeReplay::playMonth() {
    while (choicesLeft()) {
        const std::optional<Choice> choice = readChoice(file_.choices[next_++]);
        // Once the game is over, only the finishing choice may follow.
        if (!choice || (game_->over() && choice->kind != ChoiceKind::Finish)) {
            outcome_ = Outcome::Diverged;
            return std::nullopt;
        }
        if (choice->kind != ChoiceKind::NextMonth) {
            if (!apply(*choice)) {
                outcome_ = Outcome::Diverged;
                return std::nullopt;
            }
            // actionDone closes each applied choice, as it does each advance and answer.
            game_->actionDone();
            continue;
        }
        Month month;
        month.number = ++months_;
        month.advance = game_->advanceMonth(random_);
        game_->actionDone();
        // The event's answer belongs to the month it was drawn in.
        if (!month.advance.over() && next_ < file_.choices.size()) {
            const std::optional<Choice> answer = readChoice(file_.choices[next_]);
            // Only an Accept or Decline directly after the advance is taken; for w22 a0 n y w20,
            // the first call plays w22 and a0, advances, consumes y and returns, and the next call
            // starts at w20.
            if (answer && (answer->kind == ChoiceKind::Accept || answer->kind == ChoiceKind::Decline)) {
                ++next_;
                month.accepted = answer->kind == ChoiceKind::Accept;
                month.answer = game_->answer(*month.accepted);
                game_->actionDone();
            }
        }
        return month;
    }
    // Running out of words leaves outcome_ unchanged, so finish decides the result.
    return std::nullopt;
}

LifeReplay::Outcome LifeReplay::playToEnd(std::string date) {
    while (playMonth()) {
    }
    return finish(std::move(date));
}

LifeReplay::Outcome LifeReplay::finish(std::string date) {
    // An outcome already decided, such as NotPlayable or Diverged, is returned unchanged.
    if (outcome_ != Outcome::Playing) return outcome_;
    if (!choicesUsed()) return outcome_ = Outcome::Diverged;
    // A life shared while it went on claims no ending: its months are all there is to see.
    if (file_.shown.empty() && !game_->over()) return outcome_ = Outcome::Reproduced;
    // A file that claims an ending the replay never reached is Diverged.
    if (!game_->over()) return outcome_ = Outcome::Diverged;
    const FinishedLife& life = game_->judgeClosedLife(std::move(date));
    // The judged shown value must equal the file's, though a file with no shown value accepts any
    // ending.
    return outcome_ = life.shown == file_.shown || file_.shown.empty() ? Outcome::Reproduced : Outcome::Mismatch;
}

}  // namespace qingwu
