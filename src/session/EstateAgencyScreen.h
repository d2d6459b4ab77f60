#pragma once
#include <cstdint>
#include <string>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form13` / `Form13g`: the real-estate agency with its receptionist, the month's house index,
// purchase (through `Form9` / `Form9g`) and resale.
class EstateAgencyScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    EstateAgencyScreen(const Tables& tables, Variant variant);
    // Opens the agency, runs its opening steps and disables the main screen.
    static EstateAgencyScreen& openFor(Session& session, Variant variant);

    NamedValues values(const Session& session) const override;
    void syncControls(const Session& session) override;
    std::int64_t houseIndex() const { return houseIndex_; }
    // Whether a click on the receptionist brings a remark now, as the game said at the last sync.
    bool receptionistAnswers() const { return answering_; }

private:
    const ScreenTexts::EstateAgency& texts_;
    void openAgency(Session& session);
    void talk(Session& session);
    void beginOuting(Session& session);
    void buy(Session& session);
    void resell(Session& session);
    void leave(Session& session);

    std::int64_t houseIndex_ = 0;
    std::string houseLine_;
    bool answering_ = false;
};

}  // namespace qingwu
