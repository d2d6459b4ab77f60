/*
 * Maps the conversation counter to what a click on the receptionist brings. Remarks below 88 step
 * through the content's visit groups of pictures, 88 opens the story, and later numbers use the
 * second receptionist's picture, with the standing line from 99 on. receptionistLine picks the
 * matching speech line, and the two agency functions switch to the second receptionist once the
 * counter reaches 88.
 */
#include "venues/Receptionist.h"

#include "content/ReceptionistTexts.h"

namespace qingwu {

Remark receptionistRemark(const ReceptionistTexts& texts, std::int64_t number) {
    Remark remark;
    if (number < 1) {
        // Only an edited counter comes from below: she answers composed, without a line.
        remark.picture = "pict/xy04.p";
        return remark;
    }
    // Visits are consecutive runs of remarks. With visits of 3 and 4 pictures, remarks 1–3 form
    // the first visit and 4–7 the second, and the last remark of each run ends the visit. A number
    // past every visit falls through to the second receptionist's picture.
    if (number < kStoryRemark) {
        std::int64_t first = 1;
        for (const auto& visit : texts.visits) {
            const auto size = static_cast<std::int64_t>(visit.size());
            if (number < first + size) {
                remark.picture = "pict/" + visit[static_cast<std::size_t>(number - first)];
                remark.endsVisit = number == first + size - 1;
                return remark;
            }
            first += size;
        }
    }
    if (number == kStoryRemark) {
        remark.sound = false;
        remark.endsVisit = true;
        remark.opensStory = true;
        return remark;
    }
    remark.picture = texts.secondPicture;
    if (number >= kStandingRemark) {
        remark.sound = false;
        remark.endsVisit = true;
        return remark;
    }
    // Between 89 and 98 only these four numbers end a visit; 92 also sets the counter to 99, so
    // the standing line comes next.
    remark.endsVisit = number == 90 || number == 92 || number == 95 || number == 98;
    if (number == 92) remark.countAfter = kStandingRemark;
    return remark;
}

std::optional<std::string> receptionistLine(const ReceptionistTexts& texts, std::int64_t number) {
    // Remark 92 is the second receptionist's standing line too.
    constexpr std::int64_t kSecondStanding = 92;
    if (number >= kStandingRemark || number == kSecondStanding) return texts.standingLine;
    if (number > kStoryRemark) {
        // The second receptionist's lines skip 88, and above 92 they skip 92 as well: 89 gives
        // index 0, 91 gives 2 and 93 gives 3.
        const std::int64_t index = number - kStoryRemark - 1 - (number > kSecondStanding ? 1 : 0);
        return texts.secondLines[static_cast<std::size_t>(index)];
    }
    if (number < 1 || number == kStoryRemark) return std::nullopt;
    const std::vector<std::string>& remarks = texts.remarks;
    // A number beyond the content's remarks has no line.
    if (number > static_cast<std::int64_t>(remarks.size())) return std::nullopt;
    return remarks[static_cast<std::size_t>(number - 1)];
}

std::string agencyGreeting(const ReceptionistTexts& texts, std::int64_t talkCount) {
    return talkCount >= kStoryRemark ? texts.secondGreeting : texts.greeting;
}

std::string agencyPicture(const ReceptionistTexts& texts, std::int64_t talkCount) {
    return talkCount >= kStoryRemark ? texts.secondPicture : texts.picture;
}

}  // namespace qingwu
