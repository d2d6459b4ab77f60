#pragma once
// The words the record file (and the driver's `record` lines) gives the typed parts of an entry:
// the one place where a venue action, an answer or a milestone becomes text and text becomes one
// again. A text that is no kind's exact words stays what it was, of the kind Other, so that every
// file reads back and writes out byte for byte.
#include <string>
#include <string_view>

#include "record/LifeEntry.h"

namespace qingwu {

// "买车 经济实用中档车 120000", "买股 5000", "彩票 994 5000000", "相亲 飞燕 未成".
std::string venueText(const VenueAction& action);
// The action a text names; Other, keeping the text, unless the text is its exact words.
VenueAction venueOf(std::string_view text);

// "" for none, "确定", "放弃", "确定 2"; an Other answer is its caption.
std::string answerText(EventAnswer answer, std::string_view otherCaption);
// The answer a caption names; Other for any other caption (which the entry keeps).
EventAnswer answerOf(std::string_view caption);

// "partner 你的女友是昭君", "marriage", "story gf", "opportunity 3 选择2", "graduate",
// "death health".
std::string milestoneText(const Milestone& milestone);
// The milestone a text names; Other, keeping the text, unless the text is its exact words.
Milestone milestoneOf(std::string_view text);

// The driver's word after the month of an entry where the record restarts.
std::string_view restartWord();

}  // namespace qingwu
