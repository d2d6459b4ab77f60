/*
 * Cuts each script line into a command word and its arguments, sends it to the session or the
 * target, and prints what the player would see, returning false whenever it printed an error line.
 * Both constructors start a first run of the program at once, so session() is valid before any
 * line runs. Actions on screens go through print, which writes each seen line, hands the whole
 * report to the target and then prints any duel progress. Commands that change the session without
 * an action (type, set) call the target's changed instead. The numbers queued by `random` feed the
 * same ScriptedRandom that every restarted session draws from.
 */
#include "driver/ScriptRunner.h"

#include <charconv>
#include <sstream>
#include <utility>

#include "content/Achievement.h"
#include "driver/NewGame.h"
#include "driver/ScriptWords.h"

namespace qingwu {

namespace script {

// The longest `wait`: one simulated day; every timer of the game runs out long before.
constexpr unsigned long long kLongestWait = 86400;

// Cuts at the first single space only: "a  b" gives "a" and leaves " b", so the next call yields
// an empty word. With no space the whole of rest is the word and rest becomes empty.
std::string_view firstWord(std::string_view& rest) {
    const auto blank = rest.find(' ');
    std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

// from_chars takes a leading minus but no plus sign or blanks. Checking both the error code and
// the end pointer makes "12x" and "" fail, and a value beyond int's range fails with
// result_out_of_range.
bool parseInt(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace script

namespace {

using script::firstWord;
using script::parseInt;

// Visibility comes first: a hidden control reads "hidden" whatever its enabled flag says. A check
// mark is added only for options and menu entries that carry one, giving for example "enabled
// checked".
std::string stateText(ControlKind kind, const Control& control) {
    std::string state = !control.visible ? "hidden" : control.enabled ? "enabled" : "disabled";
    if (control.checked && (kind == ControlKind::Option || kind == ControlKind::MenuEntry))
        state += *control.checked ? " checked" : " unchecked";
    return state;
}

// `type SCREEN LABEL TEXT`: puts TEXT into the input box beside LABEL; returns why it could not.
std::string typeInto(Session& session, std::string_view arguments) {
    // After the screen and the label are cut off, what remains of arguments, inner spaces
    // included, is the text to type.
    const std::string_view screenId = firstWord(arguments);
    const std::string_view label = firstWord(arguments);
    Screen* screen = session.windows().find(screenId);
    if (!screen) return "no open screen " + std::string(screenId);
    // A negative index means the screen has no input box of that label.
    const int index = screen->inputIndex(label);
    if (index < 0) return "no input box " + std::string(label) + " on " + screen->id();
    if (!screen->typeInto(index, std::string(arguments)))
        return "the input box " + std::string(label) + " on " + screen->id() + " takes no input now";
    return {};
}

}  // namespace

// random_ is declared before engine_ and target_, so it is seeded before the first restart draws
// from it; target_ is bound to the engine this runner owns.
ScriptRunner::ScriptRunner(const Tables& tables, std::filesystem::path home, std::uint64_t seed, std::ostream& out)
    : random_(seed), engine_(std::make_unique<EngineTarget>(tables, std::move(home))), target_(*engine_), out_(out) {
    target_.restart(random_);
}

// The caller's target also gets its first session from the runner's seeded source.
ScriptRunner::ScriptRunner(ScriptTarget& target, std::uint64_t seed, std::ostream& out)
    : random_(seed), target_(target), out_(out) {
    target_.restart(random_);
}

// Splits at '\n' and drops a trailing '\r', so CRLF scripts work too. `runLine(line) && ok` runs
// the line first, so every line runs even after an earlier one failed.
bool ScriptRunner::runScript(std::string_view script) {
    bool ok = true;
    while (!script.empty()) {
        const auto end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ok = runLine(line) && ok;
    }
    return ok;
}

// The order of the checks matters: `new` and `start` come before the target's own commands, and
// challenge, replay and duel come before the not-running gate, so these work whether or not the
// program runs. Empty lines and lines starting with '#' are comments and succeed.
bool ScriptRunner::runLine(std::string_view line) {
    if (line.empty() || line.front() == '#') return true;
    std::string_view rest = line;
    const std::string_view command = firstWord(rest);
    // Read before any command could restart the session, so it describes the state the line found.
    const bool ended = !session().programRunning();
    if (command == "new") return newGame(rest);
    if (command == "start") {
        if (!ended) return error("the program is already running");
        target_.restart(random_);
        return print(session().start());
    }
    // nullopt falls through to the driver's commands; an empty refusal means the target's command
    // succeeded.
    if (auto refusal = target_.runOwnCommand(command, rest)) return refusal->empty() || error(*refusal);
    // The share card is a picture drawn by the views: only a target with views has it.
    if (command == "sharecard") return error("sharecard needs the game's views: play the script with qingwu-shots");
    Session& s = session();
    if (command == "challenge") return printChallenge(rest);
    if (command == "replay") return replayLife(rest);
    if (command == "duel") return duelLife(rest);
    // After the program has ended, only the commands listed here that read or queue things are let
    // through.
    if (ended && command != "random" && command != "state" && command != "screens" && command != "lives" &&
        command != "achievements" && command != "daily" && command != "streak" && command != "export")
        return error("the program is not running: only new and start are accepted");
    if (command == "click") {
        const std::string_view screen = firstWord(rest);
        return print(s.press(screen, rest), screen);
    }
    if (command == "slide") {
        const std::string_view screen = firstWord(rest);
        int position = 0;
        // The whole rest must be the number: "slide s 3 4" fails.
        if (!parseInt(rest, position)) return error("slide needs a whole number");
        return print(s.slide(screen, position), screen);
    }
    if (command == "type") {
        const std::string refusal = typeInto(s, rest);
        // changed is called even when the typing was refused.
        target_.changed();
        return refusal.empty() || error(refusal);
    }
    if (command == "close") return print(s.closeBox(rest), rest);
    if (command == "choose") {
        const std::string_view screen = firstWord(rest);
        if (rest.empty()) return error("choose needs a screen and a path");
        const std::filesystem::path given{std::string(rest)};
        // A relative path is taken against the session's home folder.
        return print(s.chooseFile(screen, given.is_absolute() ? given : s.home() / given), screen);
    }
    if (command == "wait") {
        unsigned long long seconds = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
        // A number too large even to hold is still a whole number of seconds, just too many.
        if (rest.empty() || parsed.ptr != rest.data() + rest.size() ||
            (parsed.ec != std::errc() && parsed.ec != std::errc::result_out_of_range))
            return error("wait needs a whole number of seconds");
        // A day at most: one tick a second, a longer wait would hold the script for nothing.
        if (parsed.ec != std::errc() || seconds > script::kLongestWait) return error("wait takes at most 86400 seconds");
        // seconds is at most 86400 here, so it fits in an int.
        return print(s.wait(static_cast<int>(seconds)));
    }
    if (command == "random") return queueRandom(rest);
    if (command == "set") {
        const bool ok = set(rest);
        // The controls that follow the state (the plan's slider) follow a set field at once.
        s.syncScreens();
        target_.changed();
        return ok;
    }
    if (command == "state") return printState();
    if (command == "show") return show(rest);
    if (command == "screens") return screens();
    if (command == "record") {
        // as_const selects the const overload of lifeRecord; with no record nothing is printed and
        // the line succeeds.
        const LifeRecord* record = std::as_const(s).lifeRecord();
        return printLines(record ? record->driverLines() : std::vector<std::string>());
    }
    if (command == "export") return exportLife(rest);
    if (command == "lives") return printLines(s.hallOfLives().driverLines());
    if (command == "achievements") {
        if (!rest.empty()) return error("achievements takes nothing");
        // As the window does: the file is read anew, so a script sees what the disk keeps.
        s.achievements().reread(s);
        return printLines(s.achievements().book(s).driverLines(s.tables().achievements));
    }
    if (command == "daily" || command == "streak") {
        if (!rest.empty()) return error(std::string(command) + " takes nothing");
        // As the window would: the file is read anew, so a script sees what the disk keeps.
        const DailyCalendar& calendar = s.daily().calendar(s);
        if (command == "streak") {
            const DailyCalendar::Streak streak = calendar.streak(s.clock().dailyDate());
            out_ << "streak " << streak.current << ' ' << streak.longest << '\n';
            return true;
        }
        const std::optional<DailyAttempt>& running = s.daily().running();
        // The running attempt's id is handed to the calendar so that its lines can tell it apart;
        // the id is empty when no attempt runs.
        return printLines(calendar.driverLines(running ? running->id : std::string()));
    }
    return error("unknown command " + std::string(command));
}

// Clears the duel bookkeeping so that printDuel shows the months and the comparison of a new duel
// from the start.
void ScriptRunner::restartTarget() {
    duelMonthShown_ = -1;
    duelEndShown_ = false;
    // The simulated clock runs on through the whole script, across runs of the program.
    const double clock = session().clock().simulatedClock();
    target_.restart(random_);
    session().clock().setSimulatedClock(clock);
}

// Lines that formatSeen leaves empty are not printed. An Error seen makes the result false, but
// every line still prints and the target still receives the whole report.
bool ScriptRunner::print(const Report& report, std::string_view acting) {
    bool ok = true;
    for (const Seen& seen : report) {
        if (const std::string line = formatSeen(seen); !line.empty()) out_ << line << '\n';
        if (seen.kind == SeenKind::Error) ok = false;
    }
    target_.played(report, acting);
    printDuel();
    return ok;
}

// Formatted through formatSeen as an Error, so it prints like an error the session itself reports.
bool ScriptRunner::error(const std::string& reason) {
    out_ << formatSeen(Seen{SeenKind::Error, {}, reason}) << '\n';
    return false;
}

bool ScriptRunner::newGame(std::string_view variant) {
    // "challenge " is ten characters long, hence substr(10); this branch comes before the running
    // check, so newChallenge must make its own.
    if (variant.starts_with("challenge ")) return newChallenge(variant.substr(10));
    if (variant != "male" && variant != "female") return error("new needs male or female");
    if (session().programRunning()) return error("new is allowed only first or after exit");
    restartTarget();
    Session& s = session();
    // The start report prints first; the presses of the new-game screens follow in the order
    // newGamePresses gives them.
    bool ok = print(s.start());
    // Pressed by role: the same as clicking the captions that the protocol names.
    for (const RolePress& step :
         newGamePresses(s.tables(), variant == "male" ? Variant::Male : Variant::Female))
        ok = print(s.pressRole(step.screen, step.role, step.roleIndex), step.screen) && ok;
    return ok;
}

// Prints every named field as name=value with the value escaped, then workDays and planLocked.
bool ScriptRunner::printState() {
    const GameState* game = session().game();
    if (!game) return error("no game is running");
    for (std::string_view name : GameState::fieldNames())
        out_ << name << '=' << escapeText(*game->field(name)) << '\n';
    out_ << "workDays=" << game->workDays << '\n';
    out_ << "planLocked=" << (game->planLocked ? "true" : "false") << '\n';
    return true;
}

// Controls sharing a caption are told apart by their place: count is how many share it and number
// is this one's 1-based position, so the second of two "OK" buttons prints "control OK 2 enabled",
// while a unique caption prints without a number. Input boxes are left out of this loop and
// printed at the end as values under their bare labels, after the screen's own values.
bool ScriptRunner::show(std::string_view screenId) {
    Screen* screen = session().windows().find(screenId);
    if (!screen) return error("no open screen " + std::string(screenId));
    const auto& controls = screen->controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        if (control.kind == ControlKind::Input) continue;  // shown with the values below
        int count = 0, number = 0;
        for (std::size_t j = 0; j < controls.size(); ++j) {
            if (controls[j].caption != control.caption) continue;
            ++count;
            if (j <= i) ++number;
        }
        std::string_view caption = control.caption;
        while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
        while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
        out_ << "control " << caption;
        if (count > 1) out_ << ' ' << number;
        out_ << ' ' << stateText(control.kind, control) << '\n';
    }
    for (const auto& [name, value] : screen->values(session())) out_ << "value " << name << '=' << escapeText(value) << '\n';
    for (const Control& input : controls) {
        if (input.kind != ControlKind::Input) continue;
        out_ << "value " << Screen::bareLabel(input.caption) << '=' << escapeText(input.text)
             << '\n';
    }
    return true;
}

bool ScriptRunner::printLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) out_ << line << '\n';
    return true;
}

// One line per open screen, with whether it is enabled.
bool ScriptRunner::screens() {
    for (const Screen* screen : session().windows().openScreens())
        out_ << "screen " << screen->id() << (screen->enabled() ? " enabled" : " disabled") << '\n';
    return true;
}

bool ScriptRunner::set(std::string_view arguments) {
    // `set` writes the field as it stands and recomputes nothing: the game's raw entry.
    Game* game = session().currentGame();
    if (!game) return error("no game is running");
    const std::string_view field = firstWord(arguments);
    // workDays is written back through to_string, so "007" is stored as "7"; a malformed number
    // writes nothing.
    if (field == "workDays") {
        int days = 0;
        if (!parseInt(arguments, days)) return error("workDays needs a whole number");
        game->overwriteFieldRaw(field, Field(std::to_string(days)));
        return true;
    }
    if (field == "planLocked") {
        // Only the exact words true and false are accepted.
        if (arguments != "true" && arguments != "false") return error("planLocked needs true or false");
        game->overwriteFieldRaw(field, Field(arguments));
        return true;
    }
    // Any other field fails only when overwriteFieldRaw refuses its name.
    if (!game->overwriteFieldRaw(field, Field(arguments))) return error("no field " + std::string(field));
    return true;
}

// Every word is tried even after one fails; a word fails when it is not wholly a number or when
// the random source refuses to queue it.
bool ScriptRunner::queueRandom(std::string_view arguments) {
    bool ok = true;
    while (!arguments.empty()) {
        const std::string_view word = firstWord(arguments);
        // An empty word, left by doubled spaces, is skipped.
        if (word.empty()) continue;
        double value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || !random_.queue(value))
            ok = error("random value " + std::string(word) + " is not in [0, 1)");
    }
    return ok;
}

}  // namespace qingwu
