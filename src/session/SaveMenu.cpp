#include "session/SaveMenu.h"

#include "content/Messages.h"
#include "content/Tables.h"
#include "record/SaveStore.h"
#include "session/MainScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

std::string failureMessage(const Messages& texts, const LoadResult& result) {
    std::string reason;
    switch (result.status) {
        case LoadStatus::Matched:
        case LoadStatus::Tampered: return {};
        case LoadStatus::MissingState: reason = texts.missingState; break;
        case LoadStatus::UnreadableState: reason = texts.unreadableState; break;
        case LoadStatus::EmptyState: reason = texts.emptyState; break;
        case LoadStatus::ShortState:
            reason = texts.shortState.fill({std::to_string(result.linesFound), std::to_string(result.linesNeeded)});
            break;
        case LoadStatus::DamagedState: reason = texts.damagedState; break;
        case LoadStatus::MissingCheck: reason = texts.missingCheck; break;
        case LoadStatus::UnreadableCheck: reason = texts.unreadableCheck; break;
        case LoadStatus::EmptyCheck: reason = texts.emptyCheck; break;
        case LoadStatus::DamagedCheck: reason = texts.damagedCheck; break;
    }
    // Every failed load ends with the same reassurance: nothing of the game was lost.
    return reason + texts.nothingChanged;
}

}  // namespace

bool SaveMenu::save(Session& session, Variant variant) {
    const Game* game = session.currentGame();
    if (!game) return false;
    SaveStore::SaveFailure failure;
    if (!game->save(SaveStore::forProgramFolder(session.home()), &failure)) {
        const Messages& texts = session.tables().messages;
        switch (failure.kind) {
            case SaveStore::SaveFailure::Kind::Unwritable:
                session.report().message(texts.saveFailed);
                break;
            case SaveStore::SaveFailure::Kind::Busy:
                session.report().message(texts.saveBusy);
                break;
            case SaveStore::SaveFailure::Kind::InTheWay:
                session.report().message(texts.saveInTheWay.fill({failure.entry.string()}));
                break;
        }
        return false;
    }
    // The file now holds the count of the game in memory, which includes every load.
    session.running().unwrittenLoads(variant) = 0;
    session.running().noteSavedOrLoaded();
    session.daily().saved(session, variant);
    session.report().notice(session.tables().messages.savedNotice);
    return true;
}

void SaveMenu::load(Session& session, MainScreen& mainScreen) {
    Game* game = session.currentGame();
    if (!game) return;
    mainScreen.closeVenueScreensForLoad(session);
    const Variant variant = mainScreen.variant();
    long long& unwritten = session.running().unwrittenLoads(variant);
    const SaveStore::Loaded loaded = game->load(SaveStore::forProgramFolder(session.home()), unwritten);
    if (loaded.result.rewriteStateFile) {
        // A load counted in memory whose count could not reach the file is remembered and
        // added to every later count, so that reloading on a full disk cannot undo loads.
        if (!loaded.rewriteFailed) unwritten = 0;
        else if (loaded.result.status == LoadStatus::Matched) ++unwritten;
    }
    if (loaded.busy) {
        session.report().message(session.tables().messages.saveBusy +
                        session.tables().messages.nothingChanged);
        return;
    }
    if (!loaded.result.loaded()) {
        session.report().message(failureMessage(session.tables().messages, loaded.result));
        return;
    }
    // The game is now what the save holds.
    session.running().noteSavedOrLoaded();
    session.daily().loaded(session, variant);
    const Messages& texts = session.tables().messages;
    if (loaded.rewriteFailed) session.report().message(texts.loadNotRecorded);
    // A challenge that could not be read is no secret: the game goes on without it.
    if (!loaded.unreadChallenge.empty())
        session.report().message(texts.challengeUnread.fill({loaded.unreadChallenge.string()}));
    if (!loaded.rewriteFailed && loaded.unreadChallenge.empty())
        session.report().notice(texts.loadedNotice);
}

}  // namespace qingwu
