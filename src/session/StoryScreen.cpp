/*
 * Plays a story screen from its script. openFor opens the screen unless it is already shown, notes
 * the opening in the game and picks the starting scene. Each press of next then moves storyLine_
 * on by one line, showing that line and its cues and passing it to the game. Once a part's last
 * line is shown, next hides "继续" and shows either the choice buttons or the leave button,
 * depending on how the part ends. choose either jumps to a branch part or records a stage choice.
 * leave applies the girlfriend outcome and closes the screen. storyLine_ is the number of the last
 * line shown.
 */
#include "session/StoryScreen.h"

#include "content/GameWindowTexts.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/StoryEntry.h"
#include "content/Tables.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/EstateAgencyScreen.h"
#include "session/Session.h"
#include "content/StoryScript.h"

namespace qingwu {

namespace {

// tables.stories is indexed by the enum value: ZhaoJun 0, ShiNiang 1, XiaoYing 2.
const StoryEntry& info(const Tables& tables, StoryScreen::Story story) {
    return tables.stories[static_cast<std::size_t>(story)];
}

}  // namespace

const StoryScript& StoryScreen::scriptOf(const Tables& tables, Story story) {
    return tables.script(info(tables, story).script);
}

StoryScreen::StoryScreen(const Tables& tables, Story story)
    : Screen(ScreenKind::Story, info(tables, story).screen, Variant::Male, info(tables, story).caption, false),
      texts_(tables.screens.story),
      story_(story),
      script_(scriptOf(tables, story)) {
    const ScreenTexts::Story& texts = texts_;
    addButton(texts.choice1, [this](Session& s) { choose(s, 0); });
    markLast(ControlRole::Choice, 0);
    controls()[static_cast<std::size_t>(addButton(texts.next, [this](Session& s) { next(s); }))]
        .isDefault = true;
    markLast(ControlRole::Continue);
    addButton(texts.choice2, [this](Session& s) { choose(s, 1); });
    markLast(ControlRole::Choice, 1);
    // Enter leads through the story, never past a choice: the choices have no default.
    controls()[static_cast<std::size_t>(addButton(texts.leave, [this](Session& s) { leave(s); }))]
        .isDefault = true;
    markLast(ControlRole::Leave);
    // When the screen opens, "继续" is the only visible button.
    show(texts.choice1, false);
    show(texts.choice2, false);
    show(texts.leave, false);
}

void StoryScreen::openFor(Session& session, Story story) {
    // A story screen that is already shown stays as it is, so a second call does not reset its
    // line or its scene.
    if (session.windows().find(info(session.tables(), story).screen)) return;
    auto& screen = session.windows().openScreen<StoryScreen>(session.tables(), story);
    if (Game* game = session.currentGame()) game->noteStoryOpened(info(session.tables(), story).screen);
    const GameState* game = session.game();
    const StoryPart* scene = nullptr;
    // XiaoYing always starts at the script's first part. The other stories start at the part for
    // the game's romance stage, and only while the player's partner is the script's girlfriend.
    if (story == Story::XiaoYing) {
        scene = &screen.script_.parts().front();
    } else if (const Girlfriend* girl = screen.script_.girlfriend(); girl && game && game->partner == girl->partner) {
        scene = screen.script_.partForStage(game->romanceStage);
    }
    if (!scene) return;  // no title, picture or music: "继续" starts at the first line
    session.report().playSound(screen.id(), scene->music);
    session.report().showPicture(screen, scene->picture);
    session.report().showText(screen, scene->title);
    // Setting storyLine_ to one before the part's first line makes the next "继续" show that first
    // line. For example, firstLine 10 gives storyLine_ 9.
    screen.storyLine_ = scene->firstLine - 1;
}

NamedValues StoryScreen::values(const Session&) const { return {{"storyLine", std::to_string(storyLine_)}}; }

void StoryScreen::next(Session& session) {
    // partOfLine finds the part that holds the following line. Past the script's last line it
    // finds none, and the press does nothing.
    const StoryPart* part = script_.partOfLine(storyLine_ + 1);
    if (!part) return;
    ++storyLine_;
    const int index = storyLine_ - part->firstLine;
    session.report().showText(*this, part->lines[static_cast<std::size_t>(index)]);
    // Cues of the line: picture, then music, then the changes to the game.
    for (const StoryCue& cue : part->cues)
        if (cue.line == index + 1 && !cue.picture.empty()) session.report().showPicture(*this, cue.picture);
    for (const StoryCue& cue : part->cues)
        if (cue.line == index + 1 && !cue.music.empty()) session.report().playSound(id(), cue.music);
    Game* game = session.currentGame();
    if (game) game->storyLine(*part, index + 1);
    // Until the part's last line has been shown, the buttons stay as they are.
    if (index + 1 < static_cast<int>(part->lines.size())) return;

    show(texts_.next, false);
    const StoryEnd& end = part->end;
    // Choice endings show both choices and keep leave hidden. The other endings first settle the
    // end in the game and then offer leave.
    switch (end.kind) {
        case StoryEnd::Kind::ChoiceNow:
        case StoryEnd::Kind::ChoiceLater:
            show(texts_.choice1, true);
            show(texts_.choice2, true);
            return;
        case StoryEnd::Kind::Stage:
        case StoryEnd::Kind::BreakUp:
        case StoryEnd::Kind::Leave:
            if (game) game->endStoryPart(end);
            break;
    }
    show(texts_.leave, true);
}

void StoryScreen::choose(Session& session, int choice) {
    // storyLine_ still points at the last line of the part that offered the choice, so this finds
    // that part.
    const StoryPart* part = script_.partOfLine(storyLine_);
    if (!part) return;
    show(texts_.choice1, false);
    show(texts_.choice2, false);
    // ChoiceNow jumps to the chosen branch part and resumes one line before its first, so the next
    // press shows the branch's first line. Any other ending hands the choice to the game as a
    // stage and offers leave.
    if (part->end.kind == StoryEnd::Kind::ChoiceNow) {
        const StoryPart* branch = script_.partNamed(part->end.branches[static_cast<std::size_t>(choice)]);
        storyLine_ = branch->firstLine - 1;
        show(texts_.next, true);
        // Turning her down keeps the receptionist's later words in store for him.
        if (story_ == Story::XiaoYing && choice == 1) setAgencyTalkOffset(session);
    } else {
        if (Game* game = session.currentGame()) game->chooseStoryStage(part->end, choice);
        show(texts_.leave, true);
    }
}

void StoryScreen::setAgencyTalkOffset(Session& session) {
    // The game keeps it for the agency's visit, while the visit lasts.
    if (Game* game = session.currentGame()) game->turnDownOuting();
}

void StoryScreen::leave(Session& session) {
    Game* game = session.currentGame();
    // Only a story with a girlfriend asks the game about leaving, and the outcome picks the
    // message. The screen closes in every case.
    if (const Girlfriend* girl = script_.girlfriend(); girl && game) {
        switch (game->leaveStory(*girl)) {
            case Game::StoryLeave::BrokenUp:
                session.report().message(session.tables().messages.brokenUp.fill({girl->name}));
                break;
            case Game::StoryLeave::Deepened:
                // The message names the girl and the deepened amount from her script, formatted as
                // a plain number.
                session.report().message(session.tables().messages.deepened.fill({girl->name, formatPlainNumber(girl->deepened.amount)}));
                break;
            case Game::StoryLeave::Nothing: break;
        }
    }
    session.windows().close(id());
}

}  // namespace qingwu
