/*
 * Runs the challenge-code window: openFor() fills it in (for a daily, with the day's code, title
 * and countdown) and disables the start window, the box is parsed on every look through code(),
 * which turns each fault into a message for the player, and begin() hands a good code to the
 * disclaimer. Two more buttons ask for a shared life file; fileChosen() then opens it as a replay
 * or arms a duel, putting that life's code in the box. Cancelling or closing enables the start
 * window again.
 */
#include "session/ChallengeScreen.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "content/ChallengeTexts.h"
#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Background.h"
#include "content/SharedLifeTexts.h"
#include "game/Duel.h"
#include "game/LifeFile.h"
#include "session/DisclaimerScreen.h"
#include "session/LifeSharing.h"
#include "session/ReplayScreen.h"
#include "session/Session.h"
#include "session/StartScreen.h"

namespace qingwu {

namespace {

// The code point of one character of UTF-8 (0 for a broken one).
char32_t codePointOf(std::string_view character) {
    if (character.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    // The lead byte sets the length: under 0x80 one byte, from 0xC0 two, from 0xE0 three, from
    // 0xF0 four; a lone continuation byte (0x80–0xBF) gives 0.
    const std::size_t length = byte(0) < 0x80 ? 1 : byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : byte(0) >= 0xC0 ? 2 : 0;
    if (length == 0 || character.size() != length) return 0;
    // The mask keeps the lead byte's payload bits: for three bytes 0x7F >> 3 is 0x0F, so E3 80 80
    // becomes 3, then 0xC0, then 0x3000.
    char32_t point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
    return point;
}

// The blanks, breaks and marks of Unicode that take no ink.
bool takesNoInk(char32_t point) {
    // A broken character reads as 0 and so falls in the first range, counted as one that takes no
    // ink.
    return point < 0x20 || (point >= 0x7F && point <= 0xA0) || point == 0x1680 || point == 0x180E ||
           (point >= 0x2000 && point <= 0x200F) || (point >= 0x2028 && point <= 0x202F) ||
           (point >= 0x205F && point <= 0x2064) || point == 0x3000 || point == 0xFEFF;
}

// The name of a character the player cannot see: its name in the content ("全角空格"), else its
// code point ("U+2060"); none for a visible one.
std::optional<std::string> invisibleName(const ScreenTexts::Challenge& texts, std::string_view character) {
    const char32_t point = codePointOf(character);
    if (!takesNoInk(point)) return std::nullopt;
    char code[16];
    // Content names are keyed by this same text, so 0x2060 looks up "U+2060" and is shown as that
    // when unnamed.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    const auto named = texts.invisibleNames.find(code);
    return named != texts.invisibleNames.end() ? named->second : std::string(code);
}

std::string joined(const std::vector<std::string>& lines, std::string_view between) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : std::string(between)) + line;
    return text;
}

}  // namespace

ChallengeScreen& ChallengeScreen::openFor(Session& session, bool daily) {
    const ScreenTexts::Challenge& texts = session.tables().screens.challenge;
    const std::string today = session.clock().dailyDate();
    // The day's code is worked out even for a plain challenge, where it serves only as the example
    // in the empty-box message.
    const std::string dayCode = dailyChallenge(session.tables(), today).text();
    auto& screen = session.windows().openScreen<ChallengeScreen>(
        session.tables(), daily ? texts.dailyIntro.fill({today}) : texts.intro, daily ? dayCode : std::string(),
        dayCode);
    if (daily) {
        // "YYYY-MM-DD": the month and the day without their leading zeros.
        screen.dayTitle_ = texts.dayTitle.fill({std::to_string(std::stoi(today.substr(5, 2))),
                                                std::to_string(std::stoi(today.substr(8, 2)))});
        // Seconds are rounded up to whole minutes, so 3601 seconds show as 1 hour 1 minute and 1
        // second as 0 hours 1 minute.
        const std::int64_t minutes = (session.clock().secondsToNextDaily() + 59) / 60;
        screen.nextIn_ = texts.nextIn.fill({std::to_string(minutes / 60), std::to_string(minutes % 60)});
    }
    // The start window stays disabled while this one is open; leave() enables it again and begin()
    // closes it.
    if (Screen* start = session.windows().find("start")) session.windows().setEnabled(*start, false);
    return screen;
}

ChallengeScreen::ChallengeScreen(const Tables& tables, std::string intro, std::string code, std::string example)
    : Screen(ScreenKind::Challenge, kId, Variant::Male, tables.screens.challenge.caption, true),
      tables_(tables),
      intro_(std::move(intro)),
      example_(std::move(example)) {
    const ScreenTexts::Challenge& texts = tables.screens.challenge;
    Control box;
    box.caption = texts.code;
    box.kind = ControlKind::Input;
    box.text = std::move(code);
    box_ = addControl(std::move(box));
    const int begins = addButton(texts.start, [this](Session& s) { begin(s); });
    // The start button is the default, and Enter in the box presses it by its index.
    controls()[static_cast<std::size_t>(begins)].isDefault = true;
    controls()[static_cast<std::size_t>(box_)].enterPresses = begins;
    markLast(ControlRole::Confirm);
    controls()[static_cast<std::size_t>(addButton(texts.cancel, [this](Session& s) { leave(s); }))].isCancel = true;
    markLast(ControlRole::Close);
    // Ours: a friend's whole life, shared as a file, watched or raced.
    const SharedLifeTexts& shared = tables.screens.sharedLife;
    addButton(shared.watch, [this](Session& s) {
        // The request is remembered so fileChosen() knows whether the chosen file is to be watched
        // or raced.
        asked_ = Asked::Watch;
        s.report().askFileToOpen(id());
    });
    markLast(ControlRole::SharedLife, 1);
    addButton(shared.duel, [this](Session& s) {
        asked_ = Asked::Duel;
        s.report().askFileToOpen(id());
    });
    markLast(ControlRole::SharedLife, 2);
}

void ChallengeScreen::fileChosen(Session& session, const std::filesystem::path& path) {
    const SharedLifeTexts& texts = tables_.screens.sharedLife;
    // Taking the request clears it, so a file chosen with no request pending, or chosen twice,
    // does nothing.
    const Asked asked = std::exchange(asked_, Asked::Nothing);
    if (asked == Asked::Nothing) return;
    LifeFile::Fault fault = LifeFile::Fault::None;
    std::optional<LifeFile> life = LifeFile::readFrom(path, &fault);
    if (!life) {
        // An unreadable file is named by its file name; the other faults get a fixed message.
        session.report().message(fault == LifeFile::Fault::Unreadable     ? texts.unreadable.fill({path.filename().string()})
                                 : fault == LifeFile::Fault::OtherVersion ? texts.otherVersion
                                                                          : texts.damaged);
        return;
    }
    if (asked == Asked::Watch) {
        ReplayScreen::openFor(session, std::move(*life));
        return;
    }
    LifeReplay::Outcome outcome = LifeReplay::Outcome::Playing;
    // The duel is built against today's date; its outcome tells an unplayable life apart from any
    // other mismatch.
    std::optional<Duel> duel = Duel::of(tables_, *life, session.clock().today(), &outcome);
    if (!duel) {
        session.report().message(outcome == LifeReplay::Outcome::NotPlayable ? texts.notPlayable : texts.mismatch);
        return;
    }
    // A duel that can be built puts the life's code in the box, so Start then begins that same
    // challenge.
    controls()[static_cast<std::size_t>(box_)].text = life->code;
    duelLine_ = texts.duelReady.fill({shownOf(texts, *life)});
    session.armDuel(std::make_shared<const Duel>(std::move(*duel)));
}

const std::string& ChallengeScreen::typed() const { return controls()[static_cast<std::size_t>(box_)].text; }

bool ChallengeScreen::filledIn() const {
    int symbols = 0;
    // Counts symbols, not bytes: dashes, spaces and tabs are skipped and UTF-8 continuation bytes
    // add nothing, so each character counts once.
    for (char c : typed()) symbols += c != '-' && c != ' ' && c != '\t' && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return symbols >= ChallengeCode::kSymbols;
}

std::optional<ChallengeCode> ChallengeScreen::code(std::string* problem) const {
    const ScreenTexts::Challenge& texts = tables_.screens.challenge;
    // Spaces and tabs at either end are trimmed before reading, so a pasted code with blanks
    // around it still reads.
    std::string_view text = typed();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string reason;
    ChallengeCode::Fault fault = ChallengeCode::Fault::None;
    std::string symbol;
    const std::optional<ChallengeCode> code = readPlayable(tables_, text, &fault, &symbol);
    if (!code) {
        switch (fault) {
            case ChallengeCode::Fault::Length:
                // An empty box shows the example code; otherwise the message gives how many
                // symbols were typed.
                reason = text.empty() ? texts.empty.fill({example_})
                                      : texts.length.fill({std::to_string(ChallengeCode::symbolCount(text))});
                break;
            case ChallengeCode::Fault::Symbol:
                // A character the player cannot see is named in words instead of shown.
                if (const std::optional<std::string> name = invisibleName(texts, symbol))
                    reason = texts.invisible.fill({*name});
                else
                    reason = texts.symbol.fill({symbol});
                break;
            case ChallengeCode::Fault::Check: reason = texts.check; break;
            case ChallengeCode::Fault::Choices:
            case ChallengeCode::Fault::None: reason = texts.choices; break;
        }
    }
    if (problem) *problem = std::move(reason);
    return code;
}

std::vector<std::string> ChallengeScreen::fixedChoices() const {
    const std::optional<ChallengeCode> read = code();
    if (!read) return {};
    const ScreenTexts& screens = tables_.screens;
    const ScreenTexts::Challenge& texts = screens.challenge;
    std::vector<std::string> lines{
        texts.gender + "：" + (read->variant == Variant::Male ? screens.disclaimer.male : screens.disclaimer.female),
        texts.path + "：" + tables_.messages.paths[static_cast<std::size_t>(read->path)].button,
    };
    // A female code fixes only the gender and the path; background groups are listed for male
    // codes alone.
    if (read->variant == Variant::Female) return lines;
    const auto& groups = tables_.background;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Groups past the code's own background choices take the difficulty; a negative option
        // shows the no-option text.
        const int option = g < read->background.size() ? read->background[g] : read->difficulty;
        lines.push_back(groups[g].heading + "：" +
                        (option < 0 ? texts.noOption : groups[g].options[static_cast<std::size_t>(option)].caption));
    }
    return lines;
}

NamedValues ChallengeScreen::values(const Session&) const {
    std::string problem;
    const std::optional<ChallengeCode> read = code(&problem);
    // The code value is the parsed code's own text, not what was typed, and is empty while the box
    // does not read.
    NamedValues values{{"intro", intro_},
                       {"code", read ? read->text() : std::string()},
                       {"fixes", joined(fixedChoices(), "；")},
                       {"problem", problem}};
    if (!duelLine_.empty()) values.emplace_back("duel", duelLine_);
    return values;
}

void ChallengeScreen::begin(Session& session) {
    std::string problem;
    const std::optional<ChallengeCode> read = code(&problem);
    if (!read) {
        session.report().message(problem);
        return;
    }
    session.windows().openScreen<DisclaimerScreen>(session.tables().screens.disclaimer, *read);
    session.windows().close(id());
    session.windows().close("start");
}

void ChallengeScreen::leave(Session& session) {
    if (Screen* start = session.windows().find("start")) session.windows().setEnabled(*start, true);
    session.windows().close(id());
}

// Closing the box acts like Cancel, enabling the start window again.
void ChallengeScreen::closeBox(Session& session) { leave(session); }

}  // namespace qingwu
