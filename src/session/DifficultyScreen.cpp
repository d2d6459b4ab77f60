/*
 * Builds the male game's background and difficulty window from the tables' background groups. Each
 * option becomes an option control under its group's heading, and the index of each group's first
 * control is kept. choose() checks the picked option and unchecks the rest of its group, values()
 * reports the chosen description of each group, and confirm() starts the male game with the chosen
 * array.
 */
#include "session/DifficultyScreen.h"

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "core/Background.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "session/TipScreen.h"

namespace qingwu {

DifficultyScreen::DifficultyScreen(const Tables& tables)
    : Screen(ScreenKind::Difficulty, "nandu", Variant::Male, tables.screens.difficulty.caption, true),
      groups_(tables.background) {
    const ScreenTexts::Difficulty& texts = tables.screens.difficulty;
    const std::span<const BackgroundGroup> groups = groups_;
    int backgroundOptions = 0;
    // A group's options are added one after another, so firstControl_[g] + o is option o's
    // control, which choose() depends on.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t o = 0; o < groups[g].options.size(); ++o) {
            Control option;
            option.caption = std::string(groups[g].options[o].caption);
            option.kind = ControlKind::Option;
            option.group = std::string(groups[g].heading);
            // Checked states start from kPreselected, so only the first difficulty is checked at
            // first.
            option.checked = chosen_[g] == static_cast<int>(o);
            option.onPress = [this, g, o](Session&) { choose(static_cast<int>(g), static_cast<int>(o)); };
            const int index = addControl(std::move(option));
            if (o == 0) firstControl_[g] = index;
            if (g == kDifficultyGroup)
                markLast(ControlRole::Difficulty, static_cast<int>(o));
            else
                markLast(ControlRole::Background, backgroundOptions++);
        }
    }
    controls()[static_cast<std::size_t>(addButton(texts.ok, [this](Session& s) { confirm(s); }))]
        .isDefault = true;
    markLast(ControlRole::Confirm);
}

NamedValues DifficultyScreen::values(const Session&) const {
    NamedValues result;
    const auto groups = groups_;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const int option = chosen_[g];
        // A group with nothing chosen reports an empty description.
        result.emplace_back(std::string(groups[g].valueName),
                            option < 0 ? std::string()
                                       : std::string(groups[g].options[static_cast<std::size_t>(option)].description));
    }
    return result;
}

void DifficultyScreen::choose(int group, int option) {
    const auto groups = groups_;
    chosen_[static_cast<std::size_t>(group)] = option;
    const auto count = groups[static_cast<std::size_t>(group)].options.size();
    for (std::size_t o = 0; o < count; ++o)
        controls()[static_cast<std::size_t>(firstControl_[static_cast<std::size_t>(group)]) + o].checked =
            static_cast<int>(o) == option;
}

// The tip opens before the game is created and the main screen after it; the background choice
// goes into the new game before this window closes.
void DifficultyScreen::confirm(Session& session) {
    TipScreen::openFor(session);
    session.createGame(Variant::Male);
    session.windows().openScreen<MainScreen>(session.tables(), Variant::Male);
    session.currentGame()->chooseBackground(chosen_);
    session.windows().close(id());
}

}  // namespace qingwu
