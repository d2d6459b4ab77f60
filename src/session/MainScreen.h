#pragma once
#include <array>

#include "content/ScreenTexts.h"
#include "session/Screen.h"
#include "session/Venue.h"

namespace qingwu {

// `Form4` / `Form15`: the month's plan, the activities, the venues, the month advance and the menus.
class MainScreen final : public Screen {
public:
    MainScreen(const Tables& tables, Variant variant);
    // The screen's words: its controls' captions and its panels' fixed texts.
    const ScreenTexts::Main& texts() const { return texts_; }

    // The status panel's rows: each field it shows (a value of the screen) and its label.
    NamedValues statusLabels() const;

    NamedValues values(const Session& session) const override;
    void slide(Session& session, int position) override;
    bool hasSlider() const override { return true; }
    void syncControls(const Session& session) override;
    void closeBox(Session& session) override;
    bool escapeCloses(const Session&) const override { return false; }

    // Closes the screens of the venues a load closes, if they are open.
    void closeVenueScreensForLoad(Session& session);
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
    void chooseVolume(Session& session, std::size_t entry);
    void showTips(Session& session);

    const ScreenTexts::Main& texts_;
    const VariantProfile& profile_;
    int payFactor_ = 0;
    int sliderControl_ = -1;
    int firstActivity_ = -1;
    // Each venue's button and its disabled twin (shown in its place while it is closed), or -1.
    std::array<int, kVenueCount> venueButtons_{};
    std::array<int, kVenueCount> venueTwins_{};
};

}  // namespace qingwu
