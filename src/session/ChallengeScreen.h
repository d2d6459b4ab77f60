#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/ScreenTexts.h"
#include "game/ChallengeCode.h"
#include "session/Screen.h"

namespace qingwu {

// `challenge`: the window of ours opened from the splash screen where a challenge code is typed or
// pasted (or the day's code stands ready), showing what the code fixes before the game starts.
// The splash screen waits disabled behind it.
class ChallengeScreen final : public Screen {
public:
    static constexpr const char* kId = "challenge";
    // The window for a typed code, or with the day's code filled in.
    static ChallengeScreen& openFor(Session& session, bool daily);
    ChallengeScreen(const Tables& tables, std::string intro, std::string code, std::string example);

    // The sentence above the box: what a challenge is, or which day's it is.
    const std::string& intro() const { return intro_; }
    // The day's window names its day in Beijing ("今日挑战 · 北京时间12月14日") and the time until
    // the next daily, as they were when it opened; both empty in the window for a typed code.
    const std::string& dayTitle() const { return dayTitle_; }
    const std::string& nextIn() const { return nextIn_; }
    // The code as typed into the box.
    const std::string& typed() const;
    // Whether the box holds as many symbols as a code has (dashes and blanks aside): a refusal
    // then is a mistake, not a code still being typed.
    bool filledIn() const;
    // The code the box holds, or nothing with the reason why it is refused in `problem`.
    std::optional<ChallengeCode> code(std::string* problem = nullptr) const;
    // What the box's code fixes, one line each (gender, career path, male background choices and
    // difficulty); empty while the code is refused.
    std::vector<std::string> fixedChoices() const;
    NamedValues values(const Session& session) const override;
    void closeBox(Session& session) override;
    // A friend's life file chosen: watched, or armed as a duel of its challenge.
    void fileChosen(Session& session, const std::filesystem::path& path) override;

private:
    void begin(Session& session);
    void leave(Session& session);

    const Tables& tables_;
    std::string intro_;
    std::string example_;
    std::string dayTitle_, nextIn_;
    int box_ = -1;
    // What the file asked for is for, and the line of a duel armed.
    enum class Asked { Nothing, Watch, Duel } asked_ = Asked::Nothing;
    std::string duelLine_;
};

}  // namespace qingwu
