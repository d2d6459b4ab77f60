#include "venues/Receptionist.h"

#include <array>
#include <string_view>
#include <vector>

#include "content/ContentFiles.h"
#include "content/Texts.h"

namespace qingwu {

namespace {

// 小樱's moods visit by visit, one digit per remark from remark 1 on: 3 sad, 4 composed,
// 5 cheerful. The last remark of each visit ends it.
constexpr std::array<std::string_view, 34> kVisits{{
    "4444", "4444", "55",  "444", "555", "33", "44",  "555",  "55",   "44",   "333", "44",
    "444",  "55",   "445", "33",  "444", "55", "333", "33",   "33",   "44",   "43",  "33",
    "44",   "33",   "44",  "44",  "53",  "54", "443", "4443", "5543", "4445",
}};

const char* const kSecondPicture = "pict/xy99.p";
// 小樱's own words are narrative content, one per remark.
const char* const kRemarkFile = "destiny.toml";

// After the outing 小樱 has left; the second receptionist answers remarks 89 to 98 (92 is the
// standing line) and from 99 on only with the standing line.
constexpr std::string_view kStandingLine = "先生，我能为您提供什么服务吗？";
constexpr std::array<std::string_view, 10> kSecondLines{{
    "你找小樱？对不起，她已经辞职离开公司了。",
    "她没有留下任何联系方式。",
    "对不起，我说过了我不知道小樱的消息。",
    kStandingLine,
    "你找小樱？对不起，她已经辞职离开公司了。",
    "她要我转告你，说她去了一个远方的小城市。",
    "她还说她配不上你，要你以后忘记她。",
    "唉，你真是多情种，缘分这事情，是天注定的。",
    "有些东西，一旦错过了，就不会再有。",
    "相见不如怀念。但如果有缘，也许还可再见。",
}};

}  // namespace

Remark receptionistRemark(std::int64_t number) {
    Remark remark;
    if (number < 1) {
        // Only an edited counter comes from below: she answers composed, without a line.
        remark.picture = "pict/xy04.p";
        return remark;
    }
    if (number < kStoryRemark) {
        std::int64_t first = 1;
        for (std::string_view visit : kVisits) {
            const auto size = static_cast<std::int64_t>(visit.size());
            if (number < first + size) {
                const std::size_t at = static_cast<std::size_t>(number - first);
                remark.picture = std::string("pict/xy0") + visit[at] + ".p";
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
    remark.picture = kSecondPicture;
    if (number >= kStandingRemark) {
        remark.sound = false;
        remark.endsVisit = true;
        return remark;
    }
    remark.endsVisit = number == 90 || number == 92 || number == 95 || number == 98;
    if (number == 92) remark.countAfter = kStandingRemark;
    return remark;
}

std::optional<std::string> receptionistLine(std::int64_t number) {
    if (number >= kStandingRemark) return std::string(kStandingLine);
    if (number > kStoryRemark)
        return std::string(kSecondLines[static_cast<std::size_t>(number - kStoryRemark - 1)]);
    if (number < 1 || number == kStoryRemark || contentFile(kRemarkFile).empty())
        return std::nullopt;
    const std::vector<std::string>& remarks = contentList(kRemarkFile, "remarks");
    if (number > static_cast<std::int64_t>(remarks.size())) return std::nullopt;
    return remarks[static_cast<std::size_t>(number - 1)];
}

std::string agencyGreeting(std::int64_t talkCount) {
    return talkCount >= kStoryRemark ? "您好，我是房产中介客户小莎，愿意为你服务。"
                                     : "您好！我是房产中介客服小樱，愿意为您服务。";
}

std::string agencyPicture(std::int64_t talkCount) {
    return talkCount >= kStoryRemark ? kSecondPicture : "pict/fc.p";
}

}  // namespace qingwu
