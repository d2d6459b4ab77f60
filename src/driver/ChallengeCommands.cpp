// The driver's challenge commands: a challenge game started as a player starts one, and the codes.
#include "content/ChallengeTexts.h"
#include "content/ScreenTexts.h"
#include "driver/ScriptRunner.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"

namespace qingwu {

namespace {

// Why the driver refuses a code, in its own words.
std::string refusal(const Tables& tables, std::string_view typed) {
    ChallengeCode::Fault fault = ChallengeCode::Fault::None;
    std::string symbol;
    // An empty string means the code is readable and playable here. Otherwise the fault and the
    // bad symbol filled in by the read choose the message.
    if (readPlayable(tables, typed, &fault, &symbol)) return {};
    switch (fault) {
        case ChallengeCode::Fault::Length: return "a challenge code has 10 symbols";
        case ChallengeCode::Fault::Symbol: return "'" + symbol + "' is no symbol of a challenge code";
        case ChallengeCode::Fault::Check: return "the challenge code fails its check symbol";
        // A fault of choices, or a failed read without a named fault, both get the message about
        // choices.
        case ChallengeCode::Fault::Choices:
        case ChallengeCode::Fault::None: break;
    }
    return "the challenge code fixes choices this game does not offer";
}

}  // namespace

bool ScriptRunner::newChallenge(std::string_view typed, std::shared_ptr<const Duel> duel) {
    if (session().programRunning()) return error("new is allowed only first or after exit");
    // The code is checked before restartTarget, so a refused code leaves the running target as it
    // was.
    if (const std::string why = refusal(session().tables(), typed); !why.empty()) return error(why);
    restartTarget();
    Session& s = session();
    if (duel) s.armDuel(std::move(duel));
    bool ok = print(s.start());
    // Each print runs before && ok, so every later step is still taken after an earlier one fails,
    // and ok remembers any failure.
    ok = print(s.pressRole("start", ControlRole::Challenge, 0), "start") && ok;
    if (Screen* window = s.windows().find("challenge")) {
        // The typed code goes into the challenge window's code field, and the target is told it
        // changed.
        window->typeInto(window->inputIndex(s.tables().screens.challenge.code), std::string(typed));
        target_.changed();
    }
    ok = print(s.pressRole("challenge", ControlRole::Confirm), "challenge") && ok;
    return print(s.pressRole("Form1", ControlRole::Agree), "Form1") && ok;
}

bool ScriptRunner::printChallenge(std::string_view what) {
    Session& s = session();
    if (what == "today") {
        // today prints the daily challenge for the session clock's daily date, whether or not a
        // game is running.
        out_ << "challenge " << dailyChallenge(s.tables(), s.clock().dailyDate()).text() << '\n';
        return true;
    }
    if (!what.empty()) return error("challenge takes nothing or today");
    const Game* game = s.currentGame();
    if (!game) return error("no game is running");
    // A running game without a challenge prints none.
    out_ << "challenge " << (game->challenge() ? game->challenge()->text() : std::string("none")) << '\n';
    return true;
}

}  // namespace qingwu
