#include "session/AchievementKeeper.h"

#include "content/Achievement.h"
#include "content/Messages.h"
#include "game/Game.h"
#include "record/AchievementFacts.h"
#include "record/SaveStore.h"
#include "session/EndingScreen.h"
#include "session/Session.h"

namespace qingwu {

std::optional<std::filesystem::path> achievementFolder(const Session& session) {
    return SaveStore::forProgramFolder(session.home()).folder();
}

std::vector<const Achievement*> thisLifesAchievements(const Session& session) {
    std::vector<const Achievement*> earned;
    const std::vector<Achievement>& table = session.tables().achievements.list;
    for (const std::string& id : session.running().earnedThisLife())
        for (const Achievement& achievement : table)
            if (achievement.id == id) earned.push_back(&achievement);
    return earned;
}

AchievementBook& AchievementKeeper::loaded(const Session& session) const {
    if (!book_) book_ = AchievementBook::open(achievementFolder(session));
    return *book_;
}

const AchievementBook& AchievementKeeper::book(const Session& session) const {
    return loaded(session);
}

void AchievementKeeper::reread(const Session& session) {
    const std::optional<std::filesystem::path> folder = achievementFolder(session);
    AchievementBook fresh = AchievementBook::open(folder);
    if (book_ && book_->pending() > 0) {
        // Earned ones still waiting for the disk join what it holds now and are written with it;
        // a file that still cannot be used keeps them waiting.
        if (fresh.state() == AchievementBook::State::Unavailable) return;
        fresh.earn(folder, book_->earned());
    }
    book_ = std::move(fresh);
}

const HallOfLives& AchievementKeeper::hall(const Session& session) {
    if (!hall_) hall_ = session.hallOfLives();
    return *hall_;
}

bool AchievementKeeper::changedSinceLastLook(const Game& game, bool judged) {
    const LifeRecord& record = game.record();
    const std::array<std::size_t, 4> counts{
        record.entries().size(), record.pendingActivities().size(), record.pendingVenues().size(),
        record.pendingMilestones().size()};
    bool changed = !seen_;
    if (!seen_) seen_.emplace();
    Seen& seen = *seen_;
    const GameState& state = game.state();
    for (std::size_t i = 0; i < GameState::fieldCount; ++i) {
        const std::string& text = state.fieldAt(i).text();
        if (seen.fields[i] == text) continue;
        seen.fields[i] = text;
        changed = true;
    }
    changed = changed || seen.record != counts || seen.judged != judged;
    seen.record = counts;
    seen.judged = judged;
    return changed;
}

void AchievementKeeper::afterAction(Session& session) {
    const Game* game = session.currentGame();
    if (!enabled_ || !game) return;
    RunningGame& running = session.running();
    const FinishedLife* judged = running.judged();
    const bool newlyJudged = judged && !(seen_ && seen_->judged);
    if (!changedSinceLastLook(*game, judged != nullptr)) return;

    const Tables& tables = session.tables();
    const AchievementTable& table = tables.achievements;
    AchievementBook& book = loaded(session);
    const AchievementMoment moment{
        game->state(), game->variant(),          &game->record(),
        judged,        running.companyFounded(), game->challenge() != nullptr,
        &hall(session)};
    const ConditionFacts facts = achievementFacts(tables, moment);
    std::vector<const Achievement*> earned;
    if (!book.newlyHeld(table, game->state(), facts).empty()) {
        // A file that could not be used may have been mended since: look again before writing.
        if (book.state() == AchievementBook::State::Unavailable) reread(session);
        earned = book_->earnHeld(achievementFolder(session), table, game->state(), facts,
                                 session.clock().today(), game->variant());
    } else if (newlyJudged && book.pending() > 0) {
        // The end of a life tries again to keep what could not be written during it.
        reread(session);
    } else {
        return;
    }
    for (const Achievement* achievement : earned) {
        running.noteEarned(achievement->id);
        session.report().notice(table.notice.fill({achievement->name}));
    }
    reportFailure(session);
}

void AchievementKeeper::reportFailure(Session& session) {
    const AchievementBook::Failure failure = book_->failure();
    if (failure == AchievementBook::Failure::None) {
        failureReported_ = false;
        return;
    }
    // Told once: a disk that keeps failing is not named again at every achievement.
    if (failureReported_) return;
    failureReported_ = true;
    const Messages& texts = session.tables().messages;
    const std::string reason = failure == AchievementBook::Failure::Unusable
                                   ? texts.achievementsUnusable
                                   : EndingScreen::failureReason(texts, failure);
    session.report().message(texts.achievementsFailed.fill({reason}));
}

}  // namespace qingwu
