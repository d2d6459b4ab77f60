/*
 * Carries out every command of one game over its GameState. Most commands first note the player's
 * choice in the life record (only when the game keeps one), then check the venue's monthly flag,
 * apply the rule through free functions over the state and the tables, and note what came of it.
 * Every draw goes through dice(), which swaps in the challenge's stream for that purpose when a
 * challenge is played. advanceMonth reopens the venues and sets eventNumber_, which answer then
 * reads. A stock visit runs open, trade, leave; an agency visit runs open, talk or buy or resell,
 * leave. The ending runs openOpportunityEnding, closeRecord, then judgeLife, whose first result is
 * kept.
 */
#include "content/EndingTables.h"
#include "game/Game.h"

#include "content/CarOffer.h"
#include "content/DestinyChoice.h"
#include "content/HouseType.h"
#include "content/MatchmakingAgency.h"
#include "content/Messages.h"
#include "content/Opportunity.h"
#include "content/Post.h"
#include "content/StoryScript.h"
#include "core/Activities.h"
#include <charconv>
#include <limits>
#include "core/Background.h"
#include "core/Enumerations.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "events/EventRules.h"
#include "game/LifeChoice.h"
#include "stories/Candidates.h"
#include "stories/Opportunities.h"

namespace qingwu {

// Maps each grade to its hall code; the empty view after the switch is reached only for a value
// outside the enumeration.
std::string_view gradeCode(Grade grade) {
    switch (grade) {
        case Grade::Perfect: return "jj01";
        case Grade::Imperfect: return "jj02";
        case Grade::Chocolate: return "jj03";
        case Grade::Feather: return "jj04";
    }
    return {};
}

// The state starts from the variant's initial values in the enumerations; tables are held by
// pointer, so they must outlive the game.
Game::Game(const Tables& tables, Variant variant, bool keepsRecord)
    : tables_(&tables), variant_(variant), state_(tables.enumerations, variant), keepsRecord_(keepsRecord) {}

// The two non-field names come first because they are plain members of the state, not entries that
// state_.field can find.
bool Game::overwriteFieldRaw(std::string_view name, const Field& value) {
    if (name == "workDays") {
        const std::string& text = value.text();
        int days = 0;
        // from_chars takes only an optional minus and digits, with no blanks or plus sign. The end
        // check rejects trailing text: "12" gives 12, while "12 " and "" both return false and
        // change nothing.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
        if (error != std::errc() || end != text.data() + text.size()) return false;
        state_.workDays = days;
        return true;
    }
    if (name == "planLocked") {
        // Only the exact texts "true" and "false" are accepted; any other value leaves planLocked
        // as it was.
        if (value != "true" && value != "false") return false;
        state_.planLocked = value == "true";
        return true;
    }
    // Any other name must be a field of the state; the value is copied in as it stands, with
    // nothing recomputed.
    Field* target = state_.field(name);
    if (!target) return false;
    *target = value;
    return true;
}

std::string Game::promptText(const MonthOutcome& month) const {
    if (!month.prompt) return {};
    // Prompts start with four blanks; the late events of the variant with five.
    const bool late = month.eventNumber >= tables_->profile(variant_).fiveBlankPromptsFrom;
    return (late ? "     " : "    ") + *month.prompt;
}

void Game::chooseBackground(const std::array<int, 5>& chosen) {
    // Background choices only touch the male state; for the female variant this does nothing.
    if (variant_ == Variant::Male) applyBackground(state_, tables_->background, chosen);
}

void Game::startChallenge(const ChallengeCode& code) {
    challenge_ = code;
    // The dice are seeded before the background is applied, so the challenge's four group options
    // and its difficulty (the fifth slot) go through the same path as a chosen background.
    dice_.emplace(code.diceSeed());
    const auto& b = code.background;
    chooseBackground({b[0], b[1], b[2], b[3], code.difficulty});
}

bool Game::restoreDice(const ChallengeCode& code, const std::string& position) {
    // Restores into a fresh local dice first, so a position that does not restore leaves the
    // current challenge and dice untouched.
    ChallengeDice dice(code.diceSeed());
    if (!dice.restore(position)) return false;
    challenge_ = code;
    dice_ = dice;
    return true;
}

std::optional<int> Game::plan(int workDays) {
    // Only where the slider came to rest counts.
    if (keepsRecord_) record_.noteLatestChoice(choiceWord(ChoiceKind::Plan, workDays));
    if (state_.planLocked) return std::nullopt;
    return applyWorkDays(state_, tables_->enumerations, workDays);
}

ActivityOutcome Game::doActivity(std::size_t index) {
    // The choice is noted before the rule runs, so a refused activity is still part of the replay.
    const Activity& activity = tables_->activitiesOf(variant_)[index];
    choose(ChoiceKind::Activity, static_cast<std::int64_t>(index));
    const ActivityResult result = qingwu::doActivity(state_, variant_, activity, tables_->activityStoryPartner);
    ActivityOutcome outcome;
    outcome.activity = &activity;
    outcome.refusal = tables_->refusalText(result.refusal);
    // A refused activity returns with every story flag false and is not noted as done in the
    // record.
    if (!outcome.done()) return outcome;
    if (keepsRecord_) record_.noteActivity(activity.caption);
    outcome.girlfriendStory = result.girlfriendStory;
    outcome.destinyStory = result.destinyStory;
    outcome.opportunity = result.opportunity;
    return outcome;
}

MonthOutcome Game::playTurn(TurnPlayer& player, RandomSource& random) {
    // The order of calls follows the screens: venues, then plan, then activities, then venues,
    // then advance, then answer. Each step reads the state the previous one left.
    player.beforePlan(*this, random);
    plan(player.workDays(*this));
    for (std::size_t row : player.activities(*this)) {
        const ActivityOutcome outcome = doActivity(row);
        player.tried(row, outcome);
        // A girlfriend's story needs a girlfriend met before the month's activities: no player
        // without screens has one then, so no story window waits here.
        if (outcome.opportunity) reactToOpportunity(opportunityNumber(), player.reaction(*this));
        // The opportunity window is answered before the destiny story when one activity opens
        // both.
        if (outcome.destinyStory) chooseDestiny(player.destinyChoice(*this));
        // A refusal stops the month's remaining activities; a refused outcome opens no window, so
        // none is skipped.
        if (!outcome.done()) break;
    }
    player.beforeAdvance(*this, random);
    MonthOutcome month = advanceMonth(random);
    // No event is answered once the game has ended at this advance.
    if (!month.over()) answer(player.accepts(*this));
    return month;
}

MonthOutcome Game::advanceMonth(RandomSource& random) {
    choose(ChoiceKind::NextMonth);
    // Clearing the flags reopens every venue for the new month.
    venueClosed_ = {};
    // The challenge dice move to the new month before any of its draws, so the trend and event
    // draws of a month stay the same across replays.
    if (dice_) dice_->nextMonth();
    // The month is booked before the event is drawn, so the draw and its on-show change see the
    // booked state.
    const int payFactor = bookMonth(state_, tables_->enumerations, dice(random, DicePurpose::Trend));
    MonthOutcome month = drawEvent(dice(random, DicePurpose::Event));
    month.payFactor = payFactor;
    month.ends = checkGameOver(state_, tables_->messages.ends);
    // The record closes the month before the stock is cashed in at an end, so its last month holds
    // the state before cash-in.
    if (keepsRecord_) record_.closeMonth(state_, month.eventNumber, promptText(month));
    if (month.over()) {
        over_ = true;
        // When several ends are reached, the last one shown is the cause kept.
        endCause_ = month.ends.back().cause;
        if (keepsRecord_) record_.noteEnd(endCause_);
        cashInStock(state_);
    }
    return month;
}

MonthOutcome Game::drawEvent(RandomSource& random) {
    MonthOutcome month;
    // eventNumber_ is set even when the number has no entry, so a later answer looks it up and
    // finds nothing.
    month.eventNumber = drawEventNumber(tables_->profile(variant_), state_, random);
    eventNumber_ = month.eventNumber;
    month.event = tables_->eventsOf(variant_).find(month.eventNumber);
    if (month.event) {
        // What the event screen shows is chosen before the event changes the game.
        month.prompt = &month.event->prompt.pick(state_);
        month.picture = month.event->picture.pick(state_);
        applyOnShow(state_, *month.event);
    }
    return month;
}

AnswerOutcome Game::answer(bool accepted) {
    choose(accepted ? ChoiceKind::Accept : ChoiceKind::Decline);
    AnswerOutcome answer;
    // Answers the event of the last draw; when no outcome holds, the message stays empty and face
    // stays 0.
    answer.outcome = answerEvent(state_, tables_->eventsOf(variant_).find(eventNumber_), accepted);
    if (answer.outcome) {
        answer.message = eventResultMessage(*answer.outcome, state_);
        answer.face = answer.outcome->face;
    }
    // The answer is noted whether or not an outcome held.
    if (keepsRecord_) record_.answer(accepted ? EventAnswer::Accepted : EventAnswer::Declined, answer.message);
    return answer;
}

void Game::finish() {
    choose(ChoiceKind::Finish);
    if (keepsRecord_) record_.answer(EventAnswer::End, {});
}

void Game::actionDone() {
    if (!keepsRecord_) return;
    // The record starts only at the first action, so its opening state is the one that action
    // left.
    if (record_.empty()) record_.start(state_);
    record_.observe(state_);
}

void Game::noteStoryOpened(std::string_view story) {
    if (keepsRecord_) record_.noteMilestone({MilestoneKind::Story, std::string(story), 0});
}

CourtshipEnd Game::openOpportunityEnding() {
    // The flag is set first, so judgeClosedLife does not open this ending again, whatever it
    // returns.
    courtshipEnded_ = true;
    // The partner is compared with the male no-partner text; that test comes before the love-index
    // test of marries.
    if (state_.partner == tables_->enumerations.noPartner(Variant::Male).text) return CourtshipEnd::NoPartner;
    if (!marries(tables_->ending, state_)) return CourtshipEnd::NotYetWon;
    if (keepsRecord_) record_.noteMilestone({MilestoneKind::Marriage, {}, 0});
    return CourtshipEnd::Married;
}

void Game::closeRecord() {
    recordClosed_ = true;
    if (keepsRecord_) record_.finish();
}

const FinishedLife& Game::judgeLife(const Evaluation& verdict, std::string date) {
    // Later calls return the first judgement, ignoring their verdict and date.
    if (judged_) return *judged_;
    // Strips leading blanks only: "  1200" becomes "1200", and an all-blank text becomes empty.
    auto trimmed = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    };
    FinishedLife life;
    life.date = std::move(date);
    life.variant = variant_;
    life.difficulty = state_.difficulty;
    // Without a score, both score and shown take the no-score marker.
    life.score = verdict.scored ? verdict.totalScore : std::string(FinishedLife::kNoScore);
    // What the player saw in the ending's large type: the difficulty's share of the total.
    life.shown = verdict.scored ? trimmed(verdict.shownScore) : std::string(FinishedLife::kNoScore);
    life.grade = gradeCode(gradeOf(verdict));
    life.death = endCause_;
    life.money = trimmed(state_.money);
    life.job = state_.jobTitle;
    life.partner = state_.partner;
    // The challenge code is kept as text only when a challenge is played.
    if (challenge_) life.challenge = challenge_->text();
    judged_ = std::move(life);
    // companyFounded_ is set only together with the first judgement.
    companyFounded_ = verdict.companyFounded;
    return *judged_;
}

const FinishedLife& Game::judgeClosedLife(std::string date) {
    if (judged_) return *judged_;
    // Fills in the ending steps that did not run yet, in the order the ending takes them; each is
    // skipped if its flag says it already happened.
    if (variant_ == Variant::Male && !courtshipEnded_) openOpportunityEnding();
    if (!recordClosed_) closeRecord();
    return judgeLife(evaluation(), std::move(date));
}

Evaluation Game::evaluation() const { return evaluate(*tables_, state_, variant_); }

Grade Game::gradeOf(const Evaluation& verdict) const {
    // The verdict names its grade by the picture and motto of one of the ending's grades.
    const EndingTables& ending = tables_->ending;
    const std::pair<const EndingTables::Grade*, Grade> grades[] = {{&ending.perfect, Grade::Perfect},
                                                                   {&ending.imperfect, Grade::Imperfect},
                                                                   {&ending.chocolate, Grade::Chocolate},
                                                                   {&ending.feather, Grade::Feather}};
    // Grades are tried best first, and a grade is taken only when both picture and motto match.
    for (const auto& [table, grade] : grades)
        if (verdict.picture == table->picture && verdict.motto == table->motto) return grade;
    // A verdict that matches no grade counts as the lowest.
    return Grade::Feather;
}

// The stored code is a number rounded half to even: 2.5 gives 2 and 3.5 gives 4.
int Game::opportunityNumber() const { return static_cast<int>(roundHalfEven(state_.opportunityCode.number())); }

std::pair<int, int> Game::reactToOpportunity(int number, int option) {
    // The choice is noted before the number and option are checked, so a reaction that is out of
    // range is still replayed.
    choose(ChoiceKind::Opportunity, number, option);
    const Opportunity* chance = opportunity(*tables_, number);
    // An unknown opportunity or an option outside 0–3 falls back to a default Reaction; its
    // effects are still applied, but no milestone is noted.
    const bool chosen = chance && option >= 0 && option < 4;
    const Reaction reaction = chosen ? chance->reactions[static_cast<std::size_t>(option)] : Reaction{};
    applyEffects(state_, reaction.effects());
    if (chosen && keepsRecord_)
        record_.noteMilestone({MilestoneKind::Opportunity, std::string(reaction.caption), number});
    return {reaction.love, reaction.career};
}

const std::string& Game::chooseDestiny(int choice) {
    // Looks the choice up before noting it; the index is used as given.
    const DestinyChoice& chosen = tables_->destinyChoices[static_cast<std::size_t>(choice)];
    choose(ChoiceKind::Destiny, choice);
    applyEffects(state_, chosen.changes);
    return chosen.message;
}

void Game::storyLine(const StoryPart& part, int line) {
    // The story's place is looked up only for a game that keeps a record; a story of -1 means
    // there is nothing to note.
    if (const StoryPlace place = keepsRecord_ ?  storyPlace(*tables_, part) : StoryPlace{}; place.story >= 0)
        choose(ChoiceKind::StoryLine, place.story, place.part, line);
    // Every cue on the given line applies, in table order, so two cues on one line both take
    // effect.
    for (const StoryCue& cue : part.cues)
        if (cue.line == line) applyEffects(state_, cue.changes);
}

void Game::endStoryPart(const StoryEnd& end) {
    if (const StoryPlace place = keepsRecord_ ?  storyPlaceOfEnd(*tables_, end) : StoryPlace{}; place.story >= 0)
        choose(ChoiceKind::StoryEnd, place.story, place.part);
    // Only Stage and BreakUp change the state here; the choice kinds are resolved by
    // chooseStoryStage, and Leave by leaveStory.
    switch (end.kind) {
        case StoryEnd::Kind::Stage: state_.romanceStage = end.romanceStage; break;
        case StoryEnd::Kind::BreakUp:
            state_.partner = end.partner;
            state_.romanceStage = end.romanceStage;
            break;
        case StoryEnd::Kind::ChoiceNow:
        case StoryEnd::Kind::ChoiceLater:
        case StoryEnd::Kind::Leave: break;
    }
}

void Game::chooseStoryStage(const StoryEnd& end, int choice) {
    if (const StoryPlace place = keepsRecord_ ?  storyPlaceOfEnd(*tables_, end) : StoryPlace{}; place.story >= 0)
        choose(ChoiceKind::StoryChoice, place.story, place.part, choice);
    // The choice picks the stage from the end's list of stages.
    state_.romanceStage = end.stages[static_cast<std::size_t>(choice)];
}

Game::StoryLeave Game::leaveStory(const Girlfriend& girl) {
    if (const int story = keepsRecord_ ? storyOfGirlfriend(*tables_, girl) : -1; story >= 0) choose(ChoiceKind::StoryLeave, story);
    // The broken-up stage is tested first; only the deepened stage applies the girl's deepening
    // changes.
    if (state_.romanceStage == girl.brokenUpStage) return StoryLeave::BrokenUp;
    if (state_.romanceStage != girl.deepenedStage) return StoryLeave::Nothing;
    girl.deepened.apply(state_);
    return StoryLeave::Deepened;
}

std::optional<Application> Game::applyForPost(std::size_t row) {
    // The choice is noted even when the market is closed and the command is refused.
    choose(ChoiceKind::Post, static_cast<std::int64_t>(row));
    if (!venueOpen(Venue::TalentMarket)) return std::nullopt;
    // One application a month, whatever its outcome.
    closeVenue(Venue::TalentMarket);
    const Post& post = tables_->posts[row];
    Application application = qingwu::applyForPost(*tables_, state_, variant_, post);
    if (keepsRecord_) record_.noteVenue({application.hired ? VenueKind::Hired : VenueKind::Refused, postJobTitle(post), {}});
    return application;
}

std::optional<StockVisit> Game::openStockMarket(RandomSource& random) {
    choose(ChoiceKind::StockOpen);
    if (!venueOpen(Venue::StockMarket)) return std::nullopt;
    RandomSource& draw = dice(random, DicePurpose::Stock);
    // Reseeding before the single draw lets each opening meet its own draw; the market stays open
    // until it is left.
    draw.reseed();
    const double r = draw.randomUnit();
    StockVisit visit;
    visit.index = stockIndexFor(state_.stockTrend.number(), state_.monthsLeft.number(), r);
    visit.cash = state_.money;
    visit.holdingBefore = state_.stockValue.number();
    // The holding is revalued from the last index the state kept to the index drawn for this
    // visit.
    visit.holding = revaluedHolding(visit.holdingBefore, visit.index, state_.stockIndexLast.number());
    return visit;
}

std::optional<Portfolio> Game::tradeStock(StockVisit& visit, StockTrade trade, double amount) {
    chooseAmount(trade == StockTrade::Buy ? ChoiceKind::StockBuy : ChoiceKind::StockSell, amount);
    if (!venueOpen(Venue::StockMarket)) return std::nullopt;
    // Trades work on the visit's copies of cash and holding; the state is not touched until
    // leaveStockMarket.
    const Portfolio after = trade == StockTrade::Buy ? buyStock(tables_->messages, visit.cash.number(), visit.holding, amount)
                                                     : sellStock(tables_->messages, visit.cash.number(), visit.holding, amount);
    // A refused trade returns its refusal and leaves the visit as it was.
    if (!after.refusal.empty()) return after;
    visit.cash.setNumber(after.cash);
    visit.holding = after.holding;
    if (keepsRecord_) record_.noteVenue({trade == StockTrade::Buy ? VenueKind::StockBought : VenueKind::StockSold, {}, amount});
    return after;
}

void Game::leaveStockMarket(const StockVisit& visit) {
    choose(ChoiceKind::StockLeave);
    if (!venueOpen(Venue::StockMarket)) return;
    closeVenue(Venue::StockMarket);
    // Leaving writes back the visit's index, holding and cash; this is the only place the visit
    // reaches the state.
    state_.stockIndexLast.setNumber(static_cast<double>(visit.index));
    state_.stockValue.setNumber(visit.holding);
    state_.money = visit.cash;
}

CarPurchase Game::buyCar(std::size_t rank) {
    // The car supermarket has no venue check, so a car can be bought at any time.
    const CarOffer& offer = tables_->carOffers[rank];
    choose(ChoiceKind::Car, static_cast<std::int64_t>(rank));
    CarPurchase purchase = qingwu::buyCar(*tables_, state_, offer);
    if (purchase.bought && keepsRecord_)
        record_.noteVenue({VenueKind::CarBought, std::string(offer.model), offer.price});
    return purchase;
}

std::optional<std::int64_t> Game::openEstateAgency(RandomSource& random) {
    choose(ChoiceKind::AgencyOpen);
    if (!venueOpen(Venue::EstateAgency)) return std::nullopt;
    // The agency closes for the month as soon as it is entered.
    closeVenue(Venue::EstateAgency);
    // A visit whose window stayed open (its purchase screen gives the main screen back) goes on
    // with what the receptionist said; a new one starts where the last "离开" left the counter.
    if (!agency_.on) agency_ = AgencyVisit{true};
    // For the male variant the counter is reloaded from the stored talks on every entry, a
    // continued visit included.
    if (variant_ == Variant::Male) agency_.talks = roundHalfEven(state_.agentTalks.number());
    RandomSource& draw = dice(random, DicePurpose::House);
    draw.reseed();
    return houseIndexFor(state_.monthsLeft.number(), draw.randomUnit());
}

std::optional<ReceptionistAnswer> Game::talkToReceptionist() {
    choose(ChoiceKind::Talk);
    if (!receptionistAnswers()) return std::nullopt;
    const ReceptionistTexts& texts = tables_->receptionist;
    // The increment saturates at the largest int64 instead of wrapping.
    if (agency_.talks < std::numeric_limits<std::int64_t>::max()) ++agency_.talks;
    ReceptionistAnswer answer{receptionistRemark(texts, agency_.talks), receptionistLine(texts, agency_.talks)};
    // A remark may set the counter to a fixed value and may stop her answering for the rest of the
    // visit.
    if (answer.remark.countAfter) agency_.talks = *answer.remark.countAfter;
    if (answer.remark.endsVisit) agency_.answering = false;
    return answer;
}

void Game::turnDownOuting() {
    choose(ChoiceKind::TurnDown);
    // Outside a visit the offset stays as it is.
    if (agency_.on) agency_.offset = 4;
}

Deal Game::buyHouse(std::size_t type, std::int64_t index) {
    const HouseType& house = tables_->houseOffers[type];
    choose(ChoiceKind::House, static_cast<std::int64_t>(type), index);
    Deal deal = qingwu::buyHouse(*tables_, state_, house, index);
    if (deal.done && keepsRecord_)
        record_.noteVenue({VenueKind::HouseBought, std::string(house.house), housePrice(house, index)});
    return deal;
}

Deal Game::resellHouse(std::int64_t index) {
    choose(ChoiceKind::Resell, index);
    // A resale ends the visit, so the next entry starts a new conversation.
    agency_.on = false;
    // The house name is copied before the resale changes state_.house, so the record names the
    // house that was sold.
    const std::string house = state_.house;
    const HouseType* type = houseTypeOf(tables_->houseOffers, house);
    Deal deal = qingwu::resellHouse(*tables_, state_, index);
    if (deal.done && keepsRecord_)
        record_.noteVenue({VenueKind::HouseSold, house, type ? housePrice(*type, index) : 0});
    return deal;
}

void Game::leaveEstateAgency(bool carryConversation) {
    choose(ChoiceKind::AgencyLeave, carryConversation ? 1 : 0);
    if (carryConversation && variant_ == Variant::Male)
        state_.agentTalks.setNumber(static_cast<double>(agency_.talks) + agency_.offset);
    agency_.on = false;
}

std::optional<TicketOutcome> Game::buyTicket(RandomSource& random) {
    choose(ChoiceKind::Ticket);
    if (!venueOpen(Venue::Lottery)) return std::nullopt;
    // The lottery closes before the draw, so each month allows one ticket.
    closeVenue(Venue::Lottery);
    RandomSource& draw = dice(random, DicePurpose::Lottery);
    draw.reseed();
    TicketOutcome ticket;
    ticket.draw = lotteryDraw(draw.randomUnit());
    ticket.prize = playTicket(*tables_, state_, variant_, ticket.draw);
    if (keepsRecord_)
        record_.noteVenue({ticket.prize.amount > 0 ? VenueKind::LotteryWon : VenueKind::LotteryDrawn,
                           std::to_string(ticket.draw),
                           ticket.prize.amount > 0 ? std::optional(ticket.prize.amount) : std::nullopt});
    return ticket;
}

std::optional<bool> Game::meet(std::size_t index) {
    // Unlike the other venues, a closed agency returns before the choice is noted, so the attempt
    // is not replayed.
    if (!venueOpen(Venue::Matchmaking)) return std::nullopt;
    closeVenue(Venue::Matchmaking);
    const Candidate& person = candidates(*tables_, variant_)[index];
    choose(ChoiceKind::Meet, static_cast<std::int64_t>(index));
    const bool success = meetCandidate(*tables_, state_, variant_, person);
    if (keepsRecord_) record_.noteVenue({success ? VenueKind::Matched : VenueKind::Unmatched, std::string(person.name), {}});
    return success;
}

bool Game::save(const SaveStore& store, SaveStore::SaveFailure* why) const {
    std::optional<SavedChallenge> challenge;
    // The challenge also keeps the values beside the save pair that steer its draws, so that a
    // load in another run meets the same months.
    if (challenge_)
        challenge = SavedChallenge{
            challenge_->text(), dicePosition(),
            SavedChallenge::Steering{state_.stockTrend.text(), state_.eventPoolSize.text()}};
    // The record is passed only when the game keeps one, and the challenge only when one is
    // played.
    return store.save(tables_->enumerations, state_, variant_, keepsRecord_ ? &record_ : nullptr, why,
                      challenge ? &*challenge : nullptr);
}

SaveStore::Loaded Game::load(const SaveStore& store, long long unwrittenLoads) {
    // Closing happens before the load and whatever its result; the car supermarket and the
    // matchmaking agency stay as they were.
    for (Venue venue : {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Lottery})
        closeVenue(venue);
    agency_.on = false;
    SaveStore::Loaded loaded = store.load(tables_->enumerations, state_, variant_, unwrittenLoads);
    if (loaded.result.loaded()) {
        // A save without a record restarts the record at the loaded state.
        if (loaded.record) record_ = std::move(*loaded.record);
        else record_.restartAt(state_);
        // The game goes on as the save left it: with the challenge saved beside it and its dice
        // where they stood, or as a game without one. A code that does not read back, or is of
        // the other variant, or dice that do not restore, leave it without.
        challenge_.reset();
        // Both are reset, and only restoreDice sets them again, so every failed check leaves a
        // game without a challenge.
        dice_.reset();
        if (loaded.challenge) {
            const std::optional<ChallengeCode> code = ChallengeCode::read(loaded.challenge->code);
            // A file of the first format did not carry the steering values: they stay as they are.
            if (code && code->variant == variant_ &&
                restoreDice(*code, loaded.challenge->dicePosition) && loaded.challenge->steering) {
                state_.stockTrend = loaded.challenge->steering->stockTrend;
                state_.eventPoolSize = loaded.challenge->steering->eventPoolSize;
            }
        }
    }
    // The path lived goes on from here: a replay meets the load with the state it left (found or
    // not, a load changes the game).
    if (keepsRecord_) record_.noteChoice(loadWord(state_, dicePosition()));
    return loaded;
}

bool Game::replayLoad(const LoadChoice& load) {
    if (dice_) {
        // Works on a copy, so failing to restore changes nothing, just as with restoreDice.
        ChallengeDice dice = *dice_;
        if (!dice.restore(load.dicePosition)) return false;
        dice_ = dice;
    } else if (!load.dicePosition.empty()) {
        // A load with a dice position can only replay on a game that has dice.
        return false;
    }
    for (Venue venue : {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Lottery})
        closeVenue(venue);
    agency_.on = false;
    // Every field is overwritten from the load's field texts, in index order.
    for (std::size_t i = 0; i < GameState::fieldCount; ++i) state_.fieldAt(i) = Field(load.fields[i]);
    state_.workDays = load.workDays;
    state_.planLocked = load.planLocked;
    if (keepsRecord_) record_.noteChoice(loadWord(state_, dicePosition()));
    return true;
}

}  // namespace qingwu
