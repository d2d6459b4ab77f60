// The driver's shared lives: `export PATH` writes the challenge life of the game as a life file,
// `replay PATH` plays one through the engine. A relative PATH lies in the program folder.
#include <memory>

#include "driver/ScriptRunner.h"
#include "core/EscapedText.h"
#include "game/Duel.h"
#include "game/Game.h"
#include "game/LifeFile.h"
#include "game/LifeReplay.h"

namespace qingwu {

namespace {

// Why a life file's replay is refused, in the driver's words.
std::string refusalOf(LifeReplay::Outcome outcome) {
    // Only the three refusing outcomes give text; Reproduced and Playing give an empty string,
    // which callers read as no refusal.
    switch (outcome) {
        case LifeReplay::Outcome::NotPlayable: return "the life's challenge code starts no game here";
        case LifeReplay::Outcome::Diverged: return "the life's choices do not play out in this game";
        case LifeReplay::Outcome::Mismatch: return "the life does not reproduce the score it claims";
        case LifeReplay::Outcome::Reproduced:
        case LifeReplay::Outcome::Playing: break;
    }
    return {};
}

// An absolute path is kept as given; a relative one such as "lives/a" is joined under the
// session's home folder.
std::filesystem::path placed(const Session& session, std::string_view path) {
    const std::filesystem::path given{std::string(path)};
    return given.is_absolute() ? given : session.home() / given;
}

}  // namespace

// Reports any failure through error() and returns an empty optional, so callers only need to pass
// the failure on.
std::optional<LifeFile> ScriptRunner::readLifeFile(std::string_view path) {
    if (path.empty()) {
        error("a life file needs a path");
        return std::nullopt;
    }
    LifeFile::Fault fault = LifeFile::Fault::None;
    std::optional<LifeFile> life = LifeFile::readFrom(placed(session(), path), &fault);
    // The message follows the fault that readFrom reports: Unreadable names the path, OtherVersion
    // names the version, and any other fault, None included, counts as damage.
    if (!life)
        error(fault == LifeFile::Fault::Unreadable     ? "no life file at " + std::string(path)
              : fault == LifeFile::Fault::OtherVersion ? "the life file is of another version"
                                                       : "the life file is damaged");
    return life;
}

// The checks run in order (path, running game, challenge, whole choices), and the first that fails
// returns error()'s result without writing anything.
bool ScriptRunner::exportLife(std::string_view path) {
    if (path.empty()) return error("export needs a path");
    const Game* game = session().currentGame();
    if (!game) return error("no game is running");
    if (!game->challenge()) return error("the game is not a challenge");
    if (!game->record().choicesWhole()) return error("the life's record lost its choices");
    const LifeFile life = LifeFile::ofGame(*game);
    if (!life.writeTo(placed(session(), path))) return error("the life file could not be written");
    // An empty shown score prints as "-", so the line always has three fields after "exported".
    out_ << "exported " << life.code << ' ' << life.months << ' ' << (life.shown.empty() ? "-" : life.shown) << '\n';
    return true;
}

// The header and the replayed game's driver lines are printed before the outcome is judged, so a
// refused replay still shows how far it went.
bool ScriptRunner::replayLife(std::string_view path) {
    const std::optional<LifeFile> life = readLifeFile(path);
    if (!life) return false;
    LifeReplay replay(session().tables(), *life);
    const LifeReplay::Outcome outcome = replay.playToEnd(session().clock().today());
    out_ << "replay " << life->code << ' ' << life->months << '\n';
    printLines(replay.game().record().driverLines());
    // Mismatch is handled apart from the other refusals so that the message can carry both the
    // claimed score and the replayed one.
    if (outcome == LifeReplay::Outcome::Mismatch) {
        std::string why = refusalOf(outcome);
        why += ": " + life->shown + " claimed, ";
        why += replay.game().judged()->shown + " replayed";
        return error(why);
    }
    if (const std::string refused = refusalOf(outcome); !refused.empty()) return error(refused);
    // The ending line is printed only when the replayed game holds a judged result.
    if (const FinishedLife* judged = replay.game().judged())
        out_ << "ending " << judged->grade << ' ' << judged->shown << ' ' << judged->death << '\n';
    return true;
}

bool ScriptRunner::duelLife(std::string_view path) {
    // A duel is refused while a program is running.
    if (session().programRunning()) return error("duel is allowed only first or after exit");
    const std::optional<LifeFile> life = readLifeFile(path);
    if (!life) return false;
    LifeReplay::Outcome outcome = LifeReplay::Outcome::Playing;
    // Duel::of reports through outcome why no duel could be built, and refusalOf turns that
    // outcome into the error text.
    std::optional<Duel> duel = Duel::of(session().tables(), *life, session().clock().today(), &outcome);
    if (!duel) return error(refusalOf(outcome));
    out_ << "duel " << life->code << ' ' << life->months << ' ' << (life->shown.empty() ? "-" : life->shown) << '\n';
    // The duel is handed to newChallenge as a shared const object, together with the life's
    // challenge code.
    return newChallenge(life->code, std::make_shared<const Duel>(std::move(*duel)));
}

void ScriptRunner::printDuel() {
    const Duel* duel = session().duel();
    const Game* game = session().currentGame();
    if (!duel || !game) return;
    const std::vector<Duel::Row> month = duel->monthRows(*game);
    // The first row's own value is read as the month played. The friend line is printed only when
    // that month differs from the last one printed, so repeated calls within a month print nothing
    // new.
    if (const int played = std::stoi(month.front().mine); played != duelMonthShown_) {
        duelMonthShown_ = played;
        std::string line = "friend " + month.front().theirs;
        for (std::size_t i = 1; i < month.size(); ++i) line += " " + month[i].key + "=" + month[i].theirs;
        out_ << escapeText(line) << '\n';
    }
    // duelEndShown_ makes the end rows print only once, on the first call after the game is
    // judged.
    if (game->judged() && !duelEndShown_) {
        duelEndShown_ = true;
        for (const Duel::Row& row : duel->endRows(*game))
            out_ << escapeText("duel " + row.key + " " + row.mine + " " + row.theirs) << '\n';
    }
}

}  // namespace qingwu
