#pragma once
#include <array>
#include <string_view>

#include "session/Screen.h"
#include "session/Venue.h"

namespace qingwu {

// The fixed texts of the main screen's panels, around its values and controls.
struct MainScreenLabels {
    std::string_view status = "基本状态";
    std::string_view plan = "每月计划安排";
    std::string_view city = "城市生活";
    std::string_view monthsBefore = "游戏还剩";  // … monthsLeft …
    std::string_view monthsAfter = "个月";
    std::string_view workSide = "工作时间";  // the slider's two ends
    std::string_view freeSide = "空闲时间";
    std::string_view freeHoursBefore = "本月空闲时间";  // … freeHours …
    std::string_view freeHoursAfter = "小时";
    std::string_view workIncome = "工作时间获得金钱:";
};

// `Form4` / `Form15`: the month's plan, the activities, the venues, the month advance and the menus.
class MainScreen final : public Screen {
public:
    // The fixed texts of the screen's panels, around its values and controls.
    static constexpr MainScreenLabels kLabels{};

    MainScreen(const Tables& tables, Variant variant);

    // The status panel's rows: each field it shows (a value of the screen) and its label.
    NamedValues statusLabels() const;

    NamedValues values(const Session& session) const override;
    void slide(Session& session, int position) override;
    bool hasSlider() const override { return true; }
    void syncControls(const Session& session) override;
    void closeBox(Session& session) override;
    bool escapeCloses(const Session&) const override { return false; }

    // Closes the four venues a load closes, with their screens if they are open.
    void closeVenuesAfterLoad(Session& session);
    // Whether the venue's button can be pressed (as the last sync left it).
    bool venueOpen(Venue venue) const;
    // The pay factor last computed by the slider or the month advance.
    int payFactor() const { return payFactor_; }

private:
    void doActivityAt(Session& session, std::size_t index);
    void advanceMonth(Session& session);
    void visitVenue(Session& session, Venue venue);
    void newGame(Session& session);
    void explain(Session& session);
    void chooseVolume(Session& session, std::string_view entry, int level);
    void showTips(Session& session);

    int payFactor_ = 0;
    int sliderControl_ = -1;
    int firstActivity_ = -1;
    // Each venue's button and its disabled twin (shown in its place while it is closed), or -1.
    std::array<int, kVenueCount> venueButtons_{};
    std::array<int, kVenueCount> venueTwins_{};
};

}  // namespace qingwu
