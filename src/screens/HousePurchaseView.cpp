/*
 * Builds the house-purchase screen: a card with one row per house offer in the session's tables,
 * each row holding a sign, a price line and a Buy button, placed beside an optional greeter
 * picture and under the venue's banner. The constructor lays out the price labels empty.
 * refreshContent later fills them from the model's values whose names start with "priceLine" and
 * are numbered from 1. shownValues reads them back under the same names, and compactFor tightens
 * the grid kept in list_.
 */
#include "screens/HousePurchaseView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/HouseType.h"
#include "core/ScreenRole.h"
#include "content/VenueTexts.h"
#include "screens/GameApp.h"
#include "core/VariantProfile.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/HousePurchaseScreen.h"
#include "venues/RealEstate.h"

namespace qingwu {

namespace {

// A small sign for each type, from the studio flat to the villa in town.
constexpr const char* kSigns[] = {"🛏️", "🛋️", "🏡", "🏘️", "🏠", "🏢", "🌳", "🏰"};

}  // namespace

HousePurchaseView::HousePurchaseView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // The venue's own sheet comes first, and the two label rules are appended after it, so they
    // apply on top of it.
    setStyleSheet(venuelook::sheet(model.variant()) +
                  style::withColours("QLabel#houseSign { font-size: 20px; }"
                                     "QLabel#houseLine { font-size: 14px; color: @text; }",
                                     model.variant()));
    auto* list = new QFrame;
    list->setObjectName("card");
    auto* grid = list_ = new QGridLayout(list);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // The row count follows the number of offers in the tables, so row i, its label lines_[i] and
    // the Buy button made with index i all stand for the same offer.
    const int types = static_cast<int>(app.session().tables().houseOffers.size());
    for (int i = 0; i < types; ++i) {
        auto* sign = new QLabel(QString::fromUtf8(kSigns[i]));
        sign->setObjectName("houseSign");
        auto* line = new QLabel;
        line->setObjectName("houseLine");
        line->setMinimumWidth(260);
        lines_.push_back(line);
        QPushButton* buy = makeButton(model, ControlRole::Buy, i);
        buy->setObjectName("primary");
        grid->addWidget(sign, i, 0);
        grid->addWidget(line, i, 1);
        grid->addWidget(buy, i, 2);
    }
    // Only the price column stretches, so the signs and buttons keep their natural width.
    grid->setColumnStretch(1, 1);

    QPushButton* away = makeButton(model, ControlRole::Leave);
    away->setObjectName("leave");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(away);

    auto* right = new QVBoxLayout;
    right->addWidget(list);
    right->addLayout(bottom);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    // The picture frame is added only when the profile names a picture; without one, the list
    // takes the whole width.
    if (const VenueGreeter& greeter = app.session().tables().profile(model.variant()).greeter(ScreenRole::HousePurchase);
        !greeter.picture.empty())
        body->addWidget(venuelook::pictureFrame(picture(greeter.picture), QSize(176, 330), qs(greeter.text)), 0,
                        Qt::AlignTop);
    body->addLayout(right, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(10);
    // The model must be a HousePurchaseScreen here, because the static_cast does not check its
    // type.
    root->addWidget(venuelook::banner(static_cast<const HousePurchaseScreen&>(model).banner()));
    root->addLayout(body);
}

// Only the card's margins and row spacing shrink; the given size is not read.
void HousePurchaseView::compactFor(QSize) {
    list_->setContentsMargins(12, 4, 12, 4);
    list_->setVerticalSpacing(2);
}

// Keys run priceLine1, priceLine2 and so on, one per row, which is the same numbering
// refreshContent accepts.
QMap<QString, QString> HousePurchaseView::shownValues() const {
    QMap<QString, QString> shown;
    for (int i = 0; i < lines_.size(); ++i)
        shown[QStringLiteral("priceLine%1").arg(i + 1)] = lines_[i]->text();
    return shown;
}

void HousePurchaseView::refreshContent(const Screen& model) {
    // Values whose names do not start with priceLine are skipped, so the model may carry others.
    for (const auto& [name, value] : model.values(app().session())) {
        const QString key = qs(name);
        if (!key.startsWith(QStringLiteral("priceLine"))) continue;
        // mid(9) skips the nine letters of "priceLine", so "priceLine3" gives 3 and index 2. A
        // suffix that is not a number gives 0 and index -1, which the range check drops, as it
        // drops any number beyond the rows.
        const int index = key.mid(9).toInt() - 1;
        if (index >= 0 && index < lines_.size()) lines_[index]->setText(qs(value));
    }
}

}  // namespace qingwu
