#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `life`: the window "人生轨迹" of the menu "游戏" — the chart of the months so far and, on its
// second tab, the diary. It reads the session's life record and changes nothing.
class LifeScreen final : public Screen {
public:
    LifeScreen(const ScreenTexts::Life& texts, Variant variant);
    static constexpr const char* kId = "life";
    static LifeScreen& openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;
    // "chart" or "diary".
    const std::string& page() const { return page_; }

private:
    void showPage(std::string page);

    const ScreenTexts::Life& texts_;
    std::string page_ = "chart";
};

}  // namespace qingwu
