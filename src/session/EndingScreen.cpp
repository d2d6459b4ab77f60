#include "session/EndingScreen.h"

#include <utility>

#include "content/Achievement.h"
#include "content/ChallengeTexts.h"
#include "content/SharedLifeTexts.h"
#include "game/Duel.h"
#include "game/LifeFile.h"
#include "game/LifeShelf.h"
#include "record/SaveStore.h"
#include "content/GameWindowTexts.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Numbers.h"
#include "core/Site.h"
#include "core/ScreenRole.h"
#include "game/Game.h"
#include "session/AchievementKeeper.h"
#include "session/LifeSharing.h"
#include "session/MainScreen.h"
#include "session/ReplayScreen.h"
#include "session/Session.h"
#include "session/VersionPageScreen.h"

namespace qingwu {

EndingScreen::EndingScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Ending, tables, variant, tables.screens.ending.caption, false), texts_(tables.screens.ending) {
    const ScreenTexts::Ending& texts = texts_;
    addButton(texts.homePage, [](Session& s) { s.report().browse(site::homePage()); });
    markLast(ControlRole::HomePage);
    addButton(texts.results, [](Session& s) { s.report().browse(site::resultsPage()); });
    markLast(ControlRole::ResultsPage);
    addButton(texts.quit, [this](Session& s) { quit(s); });
    markLast(ControlRole::Quit);
    // Ours: copies the line to share, so that nobody has to select it by hand.
    addButton(texts.copy, [this](Session& s) {
        s.report().copyToClipboard(evaluation_.shareLine);
        s.report().notice(s.tables().messages.copiedNotice);
    });
    markLast(ControlRole::Copy, 0);
    // Ours too: the life record as a second page, and the share card saved as a picture.
    addButton(texts.chart, [this](Session&) { showPage("chart"); });
    markLast(ControlRole::Page, 0);
    addButton(texts.diary, [this](Session&) { showPage("diary"); });
    markLast(ControlRole::Page, 1);
    addButton(texts.back, [this](Session&) { showPage("result"); });
    markLast(ControlRole::Back);
    addButton(texts.saveCard, [this](Session& s) { s.report().saveShareCard(id()); });
    markLast(ControlRole::SaveCard);
    for (Control& control : controls()) control.visible = false;
}

EndingScreen& EndingScreen::openFor(Session& session, Variant variant) {
    auto& screen = session.windows().openScreen<EndingScreen>(session.tables(), variant);
    session.report().playSound(session.screenId(variant, ScreenRole::Main), "sound/zhangsheng.wav");
    if (Game* game = session.currentGame()) {
        screen.evaluation_ = game->evaluation();
        screen.grade_ = game->gradeOf(screen.evaluation_);
        // What happened after the last month advance (the marriage) joins the record's last month.
        game->closeRecord();
    }
    session.report().showPicture(screen, screen.evaluation_.picture);
    session.report().showCaption(screen, screen.evaluation_.motto);
    session.report().showText(screen, screen.evaluation_.resultText);
    if (const Game* game = session.currentGame(); game && game->challenge())
        screen.nameChallenge(game->challenge()->text(), session.tables().screens.challenge, session.daily().practice());
    // A challenge life the player lived can be shared whole, when its record kept every choice.
    if (const Game* game = session.currentGame();
        game && game->challenge() && game->record().choicesWhole() && !session.running().replaying())
        screen.offerExport(session.tables().screens.sharedLife);
    screen.openedAt_ = session.clock().now();
    screen.timerRunning_ = true;
    session.report().playSound(screen.id(), "sound/jemapel.mp3");
    return screen;
}

NamedValues EndingScreen::values(const Session& session) const {
    NamedValues values{
        {"phase", revealed_ ? "result" : "picture"},
        {"motto", evaluation_.motto},
        {"goldContent", std::to_string(evaluation_.goldContent)},
        {"totalScore", evaluation_.totalScore},
        {"resultText", evaluation_.resultText},
        {"shareLine", evaluation_.shareLine},
        {"invitation", revealed_ ? session.tables().messages.invitation : ""},
        {"page", page_},
        {"newRecord", newRecord_ ? session.tables().messages.newRecord : ""},
        {"achievements", achievementsLine(session)},
    };
    if (!challenge_.empty()) values.emplace_back("challenge", challengeLabel_);
    // A duel's ending compares the two lives value by value, once the player's is judged.
    const Game* game = session.currentGame();
    if (const Duel* duel = session.duel(); duel && game && game->judged())
        for (const Duel::Row& row : duel->endRows(*game)) {
            values.emplace_back("mine." + row.key, row.mine);
            values.emplace_back("friend." + row.key, row.theirs);
        }
    return values;
}

void EndingScreen::nameChallenge(const std::string& code, const ScreenTexts::Challenge& texts, bool practice) {
    challenge_ = code;
    challengeLabel_ = texts.label.fill({code}) + (practice ? texts.practiceMark : std::string());
    addButton(texts.copy, [this, &texts](Session& s) {
        s.report().copyToClipboard(challenge_);
        s.report().notice(texts.copied.fill({challenge_}));
    });
    markLast(ControlRole::Copy, 1);
    controls().back().visible = revealed_;
}

void EndingScreen::offerExport(const SharedLifeTexts& texts) {
    addButton(texts.exportLife, [this, &texts](Session& s) {
        s.report().askWhereToSave(id(), texts.proposedName.fill({challenge_}));
    });
    markLast(ControlRole::SharedLife, 0);
    controls().back().visible = revealed_;
}

void EndingScreen::fileChosen(Session& session, const std::filesystem::path& path) {
    const Game* game = session.currentGame();
    if (!game || !game->challenge() || indexOfRole(ControlRole::SharedLife, 0) < 0) return;
    if (!game->record().choicesWhole()) {
        session.report().message(session.tables().screens.sharedLife.notWhole);
        return;
    }
    writeSharedLife(session, LifeFile::ofGame(*game), path);
}

std::string EndingScreen::achievementsLine(const Session& session) {
    std::string line;
    for (const Achievement* achievement : thisLifesAchievements(session))
        line += (line.empty() ? "" : "、") + achievement->icon + " " + achievement->name;
    return line;
}

std::string EndingScreen::grade() const { return grade_ ? std::string(gradeCode(*grade_)) : std::string(); }

void EndingScreen::showPage(std::string page) {
    page_ = std::move(page);
    control(texts_.diary).visible = page_ != "result";
    control(texts_.back).visible = page_ != "result";
}

std::string EndingScreen::enterHall(Session& session) {
    Game* running = session.currentGame();
    if (!running) return {};
    // The achievements of the life's end are earned after this action, with its verdict.
    const FinishedLife life = running->judgeLife(evaluation_, session.clock().today());
    // A friend's life played back is only watched: it never joins the hall.
    if (session.running().replaying()) return {};
    // A challenge life is kept whole beside the hall, for 人生档案 to share later.
    if (running->challenge() && running->record().choicesWhole())
        if (const std::optional<std::filesystem::path> folder = SaveStore::forProgramFolder(session.home()).folder())
            LifeShelf(*folder).keep(LifeFile::ofGame(*running), life.date);
    if (life.ranked()) {
        const std::optional<double> best =
            session.hallOfLives().bestShown(variant(), life.difficulty, life.challenge);
        newRecord_ = best && life.shownValue() > *best;
    }
    // A life that did not reach the hall is never lost without a word.
    return hallMessage(session.tables().messages, session.addToHall(life));
}

std::string EndingScreen::hallMessage(const Messages& texts, HallOfLives::Failure failure) {
    return failure == HallOfLives::Failure::None ? std::string() : texts.hallFailed.fill({failureReason(texts, failure)});
}

std::string EndingScreen::failureReason(const Messages& texts, HallOfLives::Failure failure) {
    switch (failure) {
        case HallOfLives::Failure::None: return {};
        case HallOfLives::Failure::NoFolder: return texts.hallNoFolder;
        case HallOfLives::Failure::NotWritable: return texts.hallNotWritable;
        case HallOfLives::Failure::DiskFull: return texts.hallDiskFull;
        case HallOfLives::Failure::Unusable: return texts.hallUnusable;
        case HallOfLives::Failure::Busy: return texts.hallBusy;
        case HallOfLives::Failure::Failed: return texts.hallWriteFailed;
    }
    return {};
}

void EndingScreen::tick(Session& session) {
    if (!timerRunning_ || revealed_) return;
    // A monotonic clock: the difference is right across midnight.
    if (session.clock().now() - openedAt_ < 7) return;
    revealed_ = true;
    for (Control& control : controls()) control.visible = true;
    showPage("result");
    // The finished life joins the hall of lives as its result is shown; when it cannot, the
    // player is told over the result.
    const std::string problem = enterHall(session);
    session.report().reveal(id());
    if (!problem.empty()) session.report().message(problem);
}

void EndingScreen::quit(Session& session) {
    // Watching a friend's life ends on the splash screen, not with the program.
    if (session.running().replaying()) {
        ReplayScreen::leave(session);
        return;
    }
    VersionPageScreen::openFor(session);
    // Every other screen of the game closes, this one last; closing the version page then
    // ends the program.
    for (Screen* screen : session.windows().openScreens())
        if (screen != this && screen->id() != "ad") session.windows().close(screen->id());
    session.windows().close(id());
}

}  // namespace qingwu
