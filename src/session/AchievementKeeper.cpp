#include "session/AchievementKeeper.h"

#include "content/Achievement.h"
#include "content/Messages.h"
#include "game/Game.h"
#include "record/AchievementFacts.h"
#include "record/SaveStore.h"
#include "session/EndingScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// Why the achievements could not be written, in the player's words.
std::string failureReason(const Messages& texts, AchievementBook::Failure failure) {
    return failure == AchievementBook::Failure::Unusable
               ? texts.achievementsUnusable
               : EndingScreen::failureReason(texts, failure);
}

}  // namespace

AchievementFolders achievementFolders(const Session& session) {
    const SaveStore store = SaveStore::forProgramFolder(session.home());
    return {store.folder(), store.elsewhere()};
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
    if (!book_) {
        const AchievementFolders folders = achievementFolders(session);
        bookStamp_ = AchievementBook::stamp(folders.folder, folders.elsewhere);
        book_ =
            AchievementBook::open(session.tables().achievements, folders.folder, folders.elsewhere);
    }
    return *book_;
}

const AchievementBook& AchievementKeeper::book(const Session& session) const {
    return loaded(session);
}

FileGroup::StepHook AchievementKeeper::hookFor(const std::filesystem::path& folder) const {
    if (!hook_) return {};
    return [hook = hook_, folder](FileGroup::Step step, std::string_view name) {
        return hook(folder, step, name);
    };
}

void AchievementKeeper::reread(const Session& session) {
    const AchievementFolders folders = achievementFolders(session);
    std::string stamp = AchievementBook::stamp(folders.folder, folders.elsewhere);
    // No file changed since the book was read, and nothing waits for the disk: it would read the
    // same book again.
    if (book_ && book_->pending() == 0 && book_->failure() == AchievementBook::Failure::None &&
        stamp == bookStamp_)
        return;
    AchievementBook fresh =
        AchievementBook::open(session.tables().achievements, folders.folder, folders.elsewhere);
    const FileGroup::StepHook hook =
        folders.folder ? hookFor(*folders.folder) : FileGroup::StepHook();
    if (book_ && book_->pending() > 0) {
        // A file that cannot be used now keeps what this run knows, still waiting: the try only
        // learns why (nothing is written over such a file).
        if (fresh.state() == AchievementBook::State::Unavailable) {
            book_->earn(folders.folder, {}, hook);
            return;
        }
        // Earned ones still waiting for the disk join what it holds now and are written with it.
        fresh.earn(folders.folder, book_->earned(), hook);
        // Written, the file is not as it was stamped: the next look reads it again.
        stamp.clear();
    }
    book_ = std::move(fresh);
    bookStamp_ = std::move(stamp);
}

void AchievementKeeper::writePending(Session& session) {
    if (!enabled_ || !book_ || book_->pending() == 0) return;
    reread(session);
    const std::size_t waiting = book_->pending();
    if (waiting == 0) return;
    // The save folder would not take them: the other save folder is read with it next time.
    std::optional<std::filesystem::path> keptIn;
    for (const std::filesystem::path& other : achievementFolders(session).elsewhere)
        if (book_->keepIn(other, hookFor(other))) {
            keptIn = other;
            break;
        }
    const Messages& texts = session.tables().messages;
    const std::string count = std::to_string(waiting);
    const std::string reason = failureReason(texts, book_->failure());
    session.report().message(
        keptIn ? texts.achievementsKeptElsewhere.fill({count, reason, keptIn->string()})
               : texts.achievementsLost.fill({count, reason}));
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
    // A friend's life played back earns the player nothing.
    if (running.replaying()) return;
    const FinishedLife* judged = running.judged();
    const bool newlyJudged = judged && !(seen_ && seen_->judged);
    if (!changedSinceLastLook(*game, judged != nullptr)) return;

    const Tables& tables = session.tables();
    const AchievementTable& table = tables.achievements;
    AchievementBook& book = loaded(session);
    const AchievementMoment moment{
        game->state(), game->variant(),          &game->record(),
        judged,        running.companyFounded(), game->challenge() != nullptr,
        hall(session).lives()};
    const ConditionFacts facts = achievementFacts(tables, moment);
    std::vector<const Achievement*> earned;
    if (!book.newlyHeld(table, game->state(), facts).empty()) {
        // A file that could not be used may have been mended since: look again before writing.
        if (book.state() == AchievementBook::State::Unavailable) reread(session);
        const std::optional<std::filesystem::path> folder = achievementFolders(session).folder;
        earned =
            book_->earnHeld(folder, table, game->state(), facts, session.clock().today(),
                            game->variant(), folder ? hookFor(*folder) : FileGroup::StepHook());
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
    session.report().message(texts.achievementsFailed.fill({failureReason(texts, failure)}));
}

}  // namespace qingwu
