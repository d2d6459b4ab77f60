#pragma once
// A story of numbered lines in parts (scenes and branches), read from its content file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Effect.h"

namespace qingwu {

struct StoryCue {
    int line = 0;  // within its part, from 1
    std::string picture;
    std::string music;
    std::vector<Effect> changes;
};

struct StoryEnd {
    enum class Kind { Stage, BreakUp, ChoiceNow, ChoiceLater, Leave } kind = Kind::Leave;
    std::string romanceStage;          // Stage, BreakUp
    std::string partner;               // BreakUp
    std::vector<std::string> branches; // ChoiceNow: the parts chosen by "选择 1" and "选择 2"
    std::vector<std::string> stages;   // ChoiceLater: the stages set by "选择 1" and "选择 2"
};

struct StoryPart {
    std::string name;
    std::string stage;  // the romanceStage that opens it; empty for branches
    std::string title, music, picture;
    std::vector<std::string> lines;  // CR LF line breaks
    std::vector<StoryCue> cues;
    StoryEnd end;
    int firstLine = 0;  // its first line's number in the whole script
};

// The girlfriend whose story a script tells.
struct Girlfriend {
    std::string name;
    std::string partner;        // the partner text of the player who has her
    std::string brokenUpStage;  // the romanceStage her break-up ending writes
    std::string deepenedStage;  // the romanceStage at which leaving adds to the love index
    Effect deepened;            // that addition
};

class StoryScript {
public:
    // Parses a script; throws std::runtime_error naming what is wrong.
    static StoryScript parse(std::string_view toml, std::string_view sourceName);

    const std::vector<StoryPart>& parts() const { return parts_; }
    // The part with this name or opening stage, or nullptr.
    const StoryPart* partNamed(std::string_view name) const;
    const StoryPart* partForStage(std::string_view stage) const;
    // The part holding script line n (from 1), or nullptr.
    const StoryPart* partOfLine(int line) const;
    int lineCount() const;
    // The girlfriend of a girlfriend story; nullptr for the other stories.
    const Girlfriend* girlfriend() const { return girlfriend_ ? &*girlfriend_ : nullptr; }

private:
    std::vector<StoryPart> parts_;
    std::optional<Girlfriend> girlfriend_;
};

}  // namespace qingwu
