#pragma once
#include <string>
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form17`: the status popup of activities and job changes; it blocks the main screen.
class StatusPopup final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/zt.p";
    explicit StatusPopup(const ScreenTexts::StatusPopup& texts);
    // Disables the main screen, opens the popup with a picture and text and the variant's button.
    static void show(Session& session, Variant variant, std::string picture, std::string text);
    bool reusable() const override { return true; }
    void resetForReuse() override;

private:
    void dismiss(Session& session);

    const ScreenTexts::StatusPopup& texts_;
};

}  // namespace qingwu
