#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Tip`: one tip a time from the program folder's tip file.
class TipScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/tip.p";
    TipScreen(const ScreenTexts::Tip& texts, std::vector<std::string> tips);
    // Opens the tip window (or leaves an open one as it is) and shows the first tip.
    static void openFor(Session& session);
    NamedValues values(const Session& session) const override;

private:
    void next(Session& session);
    void closeTip(Session& session);

    std::vector<std::string> tips_;
    std::size_t position_ = 0;
};

}  // namespace qingwu
