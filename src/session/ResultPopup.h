#pragma once
#include <string>
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `msg`: the result popup of events and meetings.
class ResultPopup final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/msg.p";
    explicit ResultPopup(const ScreenTexts::ResultPopup& texts);
    // Opens the popup with its text, an optional icon and the variant's button; blocks the main
    // screen when `blocking` (after an event) and leaves it as it is otherwise (after a meeting).
    static void show(Session& session, Variant variant, std::string icon, std::string text, bool blocking);
    bool reusable() const override { return true; }
    void resetForReuse() override;

private:
    void dismissMale(Session& session);
    void dismissFemale(Session& session);

    const ScreenTexts::ResultPopup& texts_;
};

}  // namespace qingwu
