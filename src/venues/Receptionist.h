#pragma once
// The estate agency's receptionist: what each click on her picture brings, by remark number.
#include <cstdint>
#include <optional>
#include <string>

#include "content/Tables.h"

namespace qingwu {

struct Remark {
    std::string picture;      // her picture for this remark; empty when it stays as it is
    bool sound = true;        // the click sound of the agency's player
    bool endsVisit = false;   // her picture stops answering until the agency opens again
    bool opensStory = false;  // the destiny story's outing begins
    std::optional<std::int64_t> countAfter;  // the conversation counter jumps to this number
};

// Remark numbers from which the second receptionist answers, and the standing line begins.
inline constexpr std::int64_t kStoryRemark = 88;
inline constexpr std::int64_t kStandingRemark = 99;

// The rules of remark `number` (1 and up): mood picture, sound and whether the visit ends.
Remark receptionistRemark(const ReceptionistTexts& texts, std::int64_t number);

// The speech line of remark `number`: 小樱's lines (1–87) come from the narrative content
// (destiny.toml), the second receptionist's (89 on, 92 and from 99 on the standing line) are
// fixed. Remark 88 and a number without a line leave the speech line as it is.
std::optional<std::string> receptionistLine(const ReceptionistTexts& texts, std::int64_t number);

// The greeting and picture of the agency when it opens with a conversation counter.
std::string agencyGreeting(const ReceptionistTexts& texts, std::int64_t talkCount);
// The agency's picture when it opens with a conversation counter.
std::string agencyPicture(const ReceptionistTexts& texts, std::int64_t talkCount);

}  // namespace qingwu
