#include "session/SaveMenu.h"

#include "persistence/SaveStore.h"
#include "session/MainScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// Every failed load ends with the same reassurance: nothing of the game was lost.
const char* const kNothingChanged = "当前游戏的各项数值保持不变。";

std::string failureMessage(const LoadResult& result) {
    std::string reason;
    switch (result.status) {
        case LoadStatus::Matched:
        case LoadStatus::Tampered: return {};
        case LoadStatus::MissingState: reason = "没有找到存档，无法读档。请先在“游戏”菜单中选择“存档”。"; break;
        case LoadStatus::UnreadableState: reason = "存档文件无法打开，无法读档。"; break;
        case LoadStatus::EmptyState: reason = "存档文件是空的，无法读档。"; break;
        case LoadStatus::ShortState:
            reason = "存档文件不完整：只有" + std::to_string(result.linesFound) + "行，应有" +
                     std::to_string(result.linesNeeded) + "行，无法读档。";
            break;
        case LoadStatus::DamagedState: reason = "存档文件已损坏，里面不是本游戏能识别的文字，无法读档。"; break;
        case LoadStatus::MissingCheck: reason = "存档缺少校验文件，无法读档。"; break;
        case LoadStatus::UnreadableCheck: reason = "存档的校验文件无法打开，无法读档。"; break;
        case LoadStatus::EmptyCheck: reason = "存档的校验文件是空的，无法读档。"; break;
        case LoadStatus::DamagedCheck: reason = "存档的校验文件已损坏，无法读档。"; break;
    }
    return reason + kNothingChanged;
}

}  // namespace

void SaveMenu::save(Session& session, Variant variant) {
    const GameState* game = session.game();
    if (!game) return;
    if (!SaveStore::forProgramFolder(session.home()).save(*game, variant, &session.lifeRecord())) {
        session.message("存档失败：存档文件无法写入，之前的存档保持不变。");
        return;
    }
    // The file now holds the count of the game in memory, which includes every load.
    session.unwrittenLoads(variant) = 0;
}

void SaveMenu::load(Session& session, MainScreen& mainScreen) {
    GameState* game = session.game();
    if (!game) return;
    mainScreen.closeVenuesAfterLoad(session);
    const Variant variant = mainScreen.variant();
    long long& unwritten = session.unwrittenLoads(variant);
    const SaveStore::Loaded loaded = SaveStore::forProgramFolder(session.home()).load(*game, variant, unwritten);
    if (loaded.result.rewriteStateFile) {
        // A load counted in memory whose count could not reach the file is remembered and
        // added to every later count, so that reloading on a full disk cannot undo loads.
        if (!loaded.rewriteFailed) unwritten = 0;
        else if (loaded.result.status == LoadStatus::Matched) ++unwritten;
    }
    if (loaded.result.loaded()) {
        // The record saved with this save goes on; any other restarts at the loaded month.
        if (loaded.record) session.lifeRecord() = std::move(*loaded.record);
        else session.lifeRecord().restartAt(*game);
    }
    if (!loaded.result.loaded()) {
        session.message(failureMessage(loaded.result));
    } else if (loaded.rewriteFailed) {
        session.message("读档完成，但存档文件无法更新，这次读档没有记入存档。");
    }
}

}  // namespace qingwu
