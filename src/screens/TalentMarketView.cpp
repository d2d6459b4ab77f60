/*
 * Builds the talent-market screen: a heading, then one coloured frame per band, each listing the
 * posts from the session tables that belong to that band with an apply button. Each frame takes
 * its colours from kBands through palette names that style::withColours resolves for the screen's
 * variant. The constructor keeps the vertical layout and the band frames so that compactFor can
 * later move the frames into a two-column grid and hide the greeter picture. All content is built
 * once here; refreshContent does nothing.
 */
#include "content/Post.h"
#include "core/ScreenRole.h"
#include "content/VenueTexts.h"
#include "screens/Style.h"
#include "screens/TalentMarketView.h"

#include "screens/GameApp.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/VariantProfile.h"
#include "screens/VenueLook.h"
#include "session/TalentMarketScreen.h"
#include "venues/TalentMarket.h"

namespace qingwu {

namespace {

// One colour per level, from the first job up to the boss's chair (its tag is the screen's words).
// Its colours are named as in the palette ("@name").
struct Band {
    const char* background;
    const char* border;
    const char* ink;
};

// Indexed by band number; the constructor reads entries 0 to 3 only, so a post whose band is
// outside that range appears in no frame.
constexpr Band kBands[] = {
    {"@staffPost", "@staffPostBorder", "@staffPostText"},
    {"@supervisorPost", "@supervisorPostBorder", "@supervisorPostText"},
    {"@managerPost", "@managerPostBorder", "@managerPostText"},
    {"@executivePost", "@executivePostBorder", "@executivePostText"},
};

}  // namespace

TalentMarketView::TalentMarketView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // The post and band-tag rules are appended after the venue sheet, and each frame adds its own
    // sheet below, so band colours apply per frame.
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours("QLabel#post { font-size: 14px; color: @text; padding: 2px 4px; }"
                           "QLabel#bandTag { font-size: 13px; font-weight: bold; }",
                           model.variant()));

    // Kept in rows_ so compactFor can take the band frames back out of it; the heading added next
    // stays first.
    auto* rows = rows_ = new QVBoxLayout;
    rows->setSpacing(8);
    const Tables& tables = app.session().tables();
    const ScreenTexts::TalentMarket& texts = tables.screens.talentMarket;
    auto* heading = new QLabel(qs(texts.heading));
    heading->setObjectName("heading");
    rows->addWidget(heading);

    const auto& list = app.session().tables().posts;
    // The bound 4 matches the size of kBands and the four tag texts read at texts.bands.
    for (int band = 0; band < 4; ++band) {
        const Band& look = kBands[band];
        auto* frame = new QFrame;
        // Object names band0 to band3 let the frame's own sheet target only itself; for band 2 the
        // rule becomes QFrame#band2 with the manager colours, and the nested QLabel#bandTag rule
        // colours only that frame's tag.
        frame->setObjectName(QStringLiteral("band%1").arg(band));
        frame->setStyleSheet(style::withColours(
            QStringLiteral(
                "QFrame#band%1 { background: %2; border: 1px solid %3; border-radius: 10px; }"
                "QFrame#band%1 QLabel#bandTag { color: %4; }")
                .arg(band)
                .arg(QLatin1StringView(look.background), QLatin1StringView(look.border),
                     QLatin1StringView(look.ink)),
            model.variant()));
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(10, 6, 10, 6);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(4);
        auto* tag = new QLabel(qs(texts.bands[static_cast<std::size_t>(band)]));
        tag->setObjectName("bandTag");
        tag->setAlignment(Qt::AlignCenter);
        tag->setFixedWidth(44);
        int row = 0;
        // Every band scans the whole post list, so i stays the post's index in the full list
        // rather than its row in the band.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].band != band) continue;
            auto* line = new QLabel(qs(std::string(list[i].listText)));
            line->setObjectName("post");
            // The button carries the global index i: if posts 0 to 2 are band 0 and post 3 is band
            // 1, the first button in band 1 carries 3.
            QPushButton* apply = makeButton(model, ControlRole::Apply, static_cast<int>(i));
            apply->setObjectName("primary");
            grid->addWidget(line, row, 1);
            grid->addWidget(apply, row, 2);
            ++row;
        }
        // The tag fills column 0 across all the rows this band filled, so it stays centred beside
        // its posts.
        grid->addWidget(tag, 0, 0, row, 1);
        // Only the post text column stretches; the tag and buttons keep their own widths.
        grid->setColumnStretch(1, 1);
        rows->addWidget(frame);
        // bands_ holds the frames in band order, which compactFor uses to place them.
        bands_.push_back(frame);
    }

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    // Without a greeter picture nothing is added and greeter_ stays nullptr, which compactFor
    // checks before hiding it.
    if (const VenueGreeter& greeter = tables.profile(model.variant()).greeter(ScreenRole::TalentMarket); !greeter.picture.empty())
        body->addWidget(greeter_ = venuelook::pictureFrame(picture(greeter.picture), QSize(192, 360), qs(greeter.text)), 0,
                        Qt::AlignTop);
    body->addLayout(rows, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(10);
    // The cast holds because the view factory builds this view only for talent-market screens.
    root->addWidget(venuelook::banner(static_cast<const TalentMarketScreen&>(model).banner()));
    root->addLayout(body);
}

// The size is ignored: frames go to row band / 2, column band % 2, so bands 0 and 1 share the
// first row and bands 2 and 3 the second, and the grid lands below the heading.
void TalentMarketView::compactFor(QSize) {
    if (greeter_) greeter_->hide();
    auto* columns = new QGridLayout;
    columns->setSpacing(8);
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        rows_->removeWidget(bands_[band]);
        columns->addWidget(bands_[band], static_cast<int>(band / 2), static_cast<int>(band % 2));
    }
    rows_->addLayout(columns);
}

}  // namespace qingwu
