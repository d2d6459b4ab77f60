#include "session/StoryScreen.h"

#include "content/Tables.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/EstateAgencyScreen.h"
#include "session/Session.h"
#include "content/StoryScript.h"

namespace qingwu {

namespace {

const StoryEntry& info(const Tables& tables, StoryScreen::Story story) {
    return tables.stories[static_cast<std::size_t>(story)];
}

}  // namespace

const StoryScript& StoryScreen::scriptOf(const Tables& tables, Story story) {
    return tables.script(info(tables, story).script);
}

StoryScreen::StoryScreen(const Tables& tables, Story story)
    : Screen(info(tables, story).screen, Variant::Male, info(tables, story).caption, false),
      story_(story),
      script_(scriptOf(tables, story)) {
    addButton("选择 1", [this](Session& s) { choose(s, 0); });
    controls()[static_cast<std::size_t>(addButton("继续", [this](Session& s) { next(s); }))].isDefault = true;
    addButton("选择 2", [this](Session& s) { choose(s, 1); });
    // Enter leads through the story, never past a choice: the choices have no default.
    controls()[static_cast<std::size_t>(addButton("离开", [this](Session& s) { leave(s); }))].isDefault = true;
    show("选择 1", false);
    show("选择 2", false);
    show("离开", false);
}

void StoryScreen::openFor(Session& session, Story story) {
    if (session.find(info(session.tables(), story).screen)) return;
    auto& screen = session.openScreen<StoryScreen>(session.tables(), story);
    session.lifeRecord().noteMilestone("story " + info(session.tables(), story).screen);
    const GameState* game = session.game();
    const StoryPart* scene = nullptr;
    if (story == Story::XiaoYing) {
        scene = &screen.script_.parts().front();
    } else if (const Girlfriend* girl = screen.script_.girlfriend(); girl && game && game->partner == girl->partner) {
        scene = screen.script_.partForStage(game->romanceStage);
    }
    if (!scene) return;  // no title, picture or music: "继续" starts at the first line
    session.playSound(screen.id(), scene->music);
    session.showPicture(screen, scene->picture);
    session.showText(screen, scene->title);
    screen.storyLine_ = scene->firstLine - 1;
}

NamedValues StoryScreen::values(const Session&) const { return {{"storyLine", std::to_string(storyLine_)}}; }

void StoryScreen::next(Session& session) {
    const StoryPart* part = script_.partOfLine(storyLine_ + 1);
    if (!part) return;
    ++storyLine_;
    const int index = storyLine_ - part->firstLine;
    session.showText(*this, part->lines[static_cast<std::size_t>(index)]);
    // Cues of the line: picture, then music, then the changes to the game.
    for (const StoryCue& cue : part->cues)
        if (cue.line == index + 1 && !cue.picture.empty()) session.showPicture(*this, cue.picture);
    for (const StoryCue& cue : part->cues)
        if (cue.line == index + 1 && !cue.music.empty()) session.playSound(id(), cue.music);
    GameState* game = session.game();
    for (const StoryCue& cue : part->cues) {
        if (cue.line != index + 1 || !game) continue;
        applyEffects(*game, cue.changes);
    }
    if (index + 1 < static_cast<int>(part->lines.size())) return;

    show("继续", false);
    const StoryEnd& end = part->end;
    switch (end.kind) {
        case StoryEnd::Kind::ChoiceNow:
        case StoryEnd::Kind::ChoiceLater:
            show("选择 1", true);
            show("选择 2", true);
            return;
        case StoryEnd::Kind::Stage:
            if (game) game->romanceStage = end.romanceStage;
            break;
        case StoryEnd::Kind::BreakUp:
            if (game) {
                game->partner = end.partner;
                game->romanceStage = end.romanceStage;
            }
            break;
        case StoryEnd::Kind::Leave: break;
    }
    show("离开", true);
}

void StoryScreen::choose(Session& session, int choice) {
    const StoryPart* part = script_.partOfLine(storyLine_);
    if (!part) return;
    show("选择 1", false);
    show("选择 2", false);
    if (part->end.kind == StoryEnd::Kind::ChoiceNow) {
        const StoryPart* branch = script_.partNamed(part->end.branches[static_cast<std::size_t>(choice)]);
        storyLine_ = branch->firstLine - 1;
        show("继续", true);
        // Turning her down keeps the receptionist's later words in store for him.
        if (story_ == Story::XiaoYing && choice == 1) setAgencyTalkOffset(session);
    } else {
        if (GameState* game = session.game()) game->romanceStage = part->end.stages[static_cast<std::size_t>(choice)];
        show("离开", true);
    }
}

void StoryScreen::setAgencyTalkOffset(Session& session) {
    if (auto* agency = dynamic_cast<EstateAgencyScreen*>(session.find(screenId(Variant::Male, ScreenRole::EstateAgency)))) agency->setTalkOffset("4");
}

void StoryScreen::leave(Session& session) {
    GameState* game = session.game();
    if (const Girlfriend* girl = script_.girlfriend(); girl && game) {
        if (game->romanceStage == girl->brokenUpStage) {
            session.message(session.tables().messages.brokenUp.fill({girl->name}));
        } else if (game->romanceStage == girl->deepenedStage) {
            girl->deepened.apply(*game);
            session.message(session.tables().messages.deepened.fill({girl->name, formatPlainNumber(girl->deepened.amount)}));
        }
    }
    session.close(id());
}

}  // namespace qingwu
