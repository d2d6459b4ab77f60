#pragma once
// The diary of a life, written from its record: one section a month, headed "第3个月 · 22岁", telling
// in plain Chinese what the month held.
#include <string>
#include <vector>

#include "core/Variant.h"
#include "record/LifeRecord.h"

namespace qingwu {

struct DiaryMonth {
    int month = 0;
    std::string heading;                  // "第3个月 · 22岁"; the start and a load have their own
    std::vector<std::string> paragraphs;  // what happened, a paragraph per theme
};

std::vector<DiaryMonth> composeDiary(const LifeRecord& record, Variant variant);

}  // namespace qingwu
