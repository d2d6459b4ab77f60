#pragma once
// The diary of a life, written from its record: one section a month, headed "第3个月 · 22岁", telling
// in plain Chinese what the month held. Its words are content (diary.toml), handed in as the
// DiaryTexts; which of them a month needs, and the numbers, are decided here.
#include <string>
#include <vector>

#include "content/Tables.h"
#include "core/Variant.h"
#include "record/LifeRecord.h"

namespace qingwu {

struct DiaryMonth {
    int month = 0;
    std::string heading;                  // "第3个月 · 22岁"; the start and a load have their own
    std::vector<std::string> paragraphs;  // what happened, a paragraph per theme
};

// The diary of a record, a section per entry, in the words of the tables' diary.
std::vector<DiaryMonth> composeDiary(const Tables& tables, const LifeRecord& record, Variant variant);

// An amount of money as a player reads it: "5000元", "12万元", "1.5亿元", "-3.2万元".
std::string yuanText(double amount, const DiaryTexts& texts);
// A venue action of the record as a sentence of the diary ("你花12万元买下了一辆经济实用中档车。").
std::string venueSentence(const VenueAction& action, const DiaryTexts& texts);

}  // namespace qingwu
