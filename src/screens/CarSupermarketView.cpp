/*
 * Builds the car-buying screen once, in the constructor. Its style sheet is the variant's venue
 * look plus rules for the offer and rank labels. It makes one card per entry in the session's car
 * offer table, puts an optional greeter picture to the left of the cards, and places both under
 * the screen's banner. Each card holds a rank badge, the car's picture, the offer caption and a
 * Buy button whose index is the offer's position. The model tells the cars apart only by that
 * index. refreshContent is empty, so nothing changes after construction.
 */
#include "screens/CarSupermarketView.h"

#include "content/CarOffer.h"
#include "core/ScreenRole.h"
#include "content/VenueTexts.h"
#include "screens/GameApp.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/VariantProfile.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/CarSupermarketScreen.h"
#include "venues/CarSupermarket.h"

namespace qingwu {

CarSupermarketView::CarSupermarketView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours("QLabel#offer { font-size: 14px; color: @text; }"
                           "QLabel#rank { font-size: 13px; font-weight: bold; color: @carRankText; background: @carRank;"
                           "  border-radius: 12px; }",
                           model.variant()));
    auto* cards = new QVBoxLayout;
    cards->setSpacing(8);
    const auto& offers = app.session().tables().carOffers;
    // The rank shown and the picture file are one-based while the loop index is zero-based: the
    // third offer (i = 2) shows "3" and loads pict/car3.p.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        auto* card = new QFrame;
        card->setObjectName("card");
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(12);
        auto* rank = new QLabel(QString::number(i + 1));
        rank->setObjectName("rank");
        // The accessible name fills the rank text template with the same one-based number, so
        // assistive tools read a phrase instead of a bare digit.
        rank->setAccessibleName(qs(app.session().tables().screens.carSupermarket.rank.fill({std::to_string(i + 1)})));
        rank->setFixedSize(24, 24);
        rank->setAlignment(Qt::AlignCenter);
        auto* photo = venuelook::pictureFrame(picture(QStringLiteral("pict/car%1.p").arg(i + 1)),
                                              QSize(128, 80));
        shrinksToFit(photo);
        auto* offer = new QLabel(qs(std::string(offers[i].caption)));
        offer->setObjectName("offer");
        QPushButton* buy = makeButton(model, ControlRole::Buy, static_cast<int>(i));
        buy->setObjectName("primary");
        row->addWidget(rank, 0, Qt::AlignVCenter);
        row->addWidget(photo);
        // Stretch factor 1 gives the caption all spare width, which keeps the Buy button at the
        // card's right edge.
        row->addWidget(offer, 1);
        row->addWidget(buy);
        cards->addWidget(card);
    }
    // The trailing stretch holds the cards at the top when they do not fill the column.
    cards->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    // The greeter panel appears only when the variant's profile gives a picture for this screen;
    // without one, the cards take the whole width.
    if (const VenueGreeter& greeter = app.session().tables().profile(model.variant()).greeter(ScreenRole::CarSupermarket);
        !greeter.picture.empty()) {
        QLabel* greeting = venuelook::pictureFrame(picture(greeter.picture), QSize(192, 360), qs(greeter.text));
        shrinksToFit(greeting);
        body->addWidget(greeting, 0, Qt::AlignTop);
    }
    body->addLayout(cards, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(10);
    // The static_cast requires the model to be a CarSupermarketScreen.
    root->addWidget(venuelook::banner(static_cast<const CarSupermarketScreen&>(model).banner()));
    root->addLayout(body);
}

}  // namespace qingwu
