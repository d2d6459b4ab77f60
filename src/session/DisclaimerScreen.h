#pragma once
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form1`: the notice of terms, then the choice of gender.
class DisclaimerScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/form1.p";
    explicit DisclaimerScreen(const ScreenTexts::Disclaimer& texts);
    // Whether the notice still covers the screen (before "同意").
    bool noticeShown() const { return noticeShown_; }
    NamedValues values(const Session& session) const override;
    bool escapeCloses(const Session&) const override { return false; }

private:
    void agree(Session& session);
    void disagree(Session& session);
    void choose(Session& session, Variant variant);

    const ScreenTexts::Disclaimer& texts_;
    bool noticeShown_ = true;
};

}  // namespace qingwu
