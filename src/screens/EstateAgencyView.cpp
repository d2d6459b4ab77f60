/*
 * Builds the estate agency screen: a receptionist button showing her photo, her speech bubble, the
 * agency's rule, a card of base prices, the house index field, the house line and the Buy, Sell
 * and Leave buttons. The constructor styles the page for the model's variant and lays it out once,
 * with the prices and buttons fixed from the tables. Each refreshContent then sets the speech and
 * the two shown values from the model, reloads the photo only when its file changes, and sets the
 * cursor. shownValues reports the same two values under the keys refreshContent reads them by.
 */
#include "screens/EstateAgencyView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "content/HouseType.h"
#include "content/VenueTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/EstateAgencyScreen.h"
#include "venues/RealEstate.h"

namespace qingwu {

namespace {

// The photo's icon size; the button is 8 pixels wider and taller, leaving room around the icon for
// its 2px border.
const QSize kReceptionistSize(208, 260);

}  // namespace

EstateAgencyView::EstateAgencyView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours(
            "QPushButton#receptionist { border: 2px solid @border; border-radius: 12px; padding: 0;"
            "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 @buttonShine, stop:1 @panel); }"
            "QPushButton#receptionist:hover { border: 2px solid @accent; }"
            "QPushButton#receptionist:pressed { background: @panel; }"
            "QLabel#speech { background: @speechBackground; border: 2px solid @border;"
            " border-radius: 14px; padding: 10px 12px;  font-size: 14px; color: @text; }"
            "QLabel#rule { color: @ruleText; font-size: 13px; }"
            "QLabel#priceName { color: @ruleText; }"
            "QLabel#price { color: @accent; font-weight: bold; }"
            "QLabel#houseLine { font-size: 14px; font-weight: bold; color: @accent; }",
            model.variant()));

    const Tables& tables = app.session().tables();
    const ScreenTexts::EstateAgency& texts = tables.screens.estateAgency;
    receptionist_ = new QPushButton;
    receptionist_->setObjectName("receptionist");
    receptionist_->setFixedSize(kReceptionistSize + QSize(8, 8));
    receptionist_->setIconSize(kReceptionistSize);
    receptionist_->setFocusPolicy(Qt::NoFocus);
    receptionist_->setAccessibleName(qs(texts.receptionist));
    // A click on the receptionist is sent as the model's control named "picture".
    bindButton(model.indexOf("picture"), receptionist_);

    speech_ = new QLabel;
    speech_->setObjectName("speech");
    speech_->setWordWrap(true);
    speech_->setMinimumHeight(70);
    speech_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* rule = new QLabel(qs(texts.rule));
    rule->setObjectName("rule");
    rule->setWordWrap(true);

    // The base prices, in two columns.
    auto* prices = new QFrame;
    prices->setObjectName("card");
    auto* priceGrid = new QGridLayout(prices);
    priceGrid->setContentsMargins(12, 8, 12, 8);
    priceGrid->setHorizontalSpacing(14);
    priceGrid->setVerticalSpacing(3);
    auto* priceHeading = new QLabel(qs(texts.prices));
    priceHeading->setObjectName("heading");
    // The heading spans four grid columns, the width of two name-and-price pairs.
    priceGrid->addWidget(priceHeading, 0, 0, 1, 4);
    const auto& types = tables.houseOffers;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Offers fill four rows, then move to the next pair of columns. For example, offer 5 goes to
    // row 2, with its name in column 2 and its price in column 3.
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int row = 1 + static_cast<int>(i % 4);
        const int column = static_cast<int>(i / 4) * 2;
        auto* name = new QLabel(qs(std::string(types[i].baseLabel)));
        name->setObjectName("priceName");
        auto* price = new QLabel(
            qs(texts.price.fill({chinese.toString(static_cast<qlonglong>(types[i].basePrice)).toStdString()})));
        price->setObjectName("price");
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        priceGrid->addWidget(name, row, column);
        priceGrid->addWidget(price, row, column + 1);
    }

    auto* indexRow = new QHBoxLayout;
    indexRow->addWidget(new QLabel(qs(texts.houseIndex)));
    houseIndex_ = venuelook::valueField();
    houseIndex_->setMinimumWidth(70);
    // The field's accessible name is the index label without its decoration, and the shown value
    // becomes its description on each refresh.
    houseIndex_->setAccessibleName(qs(std::string(Screen::bareLabel(texts.houseIndex))));
    indexRow->addWidget(houseIndex_);
    indexRow->addWidget(new QLabel(QStringLiteral("%")));
    indexRow->addStretch();

    houseLine_ = new QLabel;
    houseLine_->setObjectName("houseLine");

    auto* buttons = new QHBoxLayout;
    for (ControlRole role : {ControlRole::Buy, ControlRole::Sell, ControlRole::Leave}) {
        QPushButton* button = makeButton(model, role);
        // Leave gets its own object name, apart from the two trading buttons.
        button->setObjectName(role == ControlRole::Leave ? "leave" : "primary");
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(speech_);
    right->addWidget(rule);
    right->addWidget(prices);
    right->addLayout(indexRow);
    right->addWidget(houseLine_);
    right->addLayout(buttons);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(receptionist_, 0, Qt::AlignTop);
    body->addLayout(right, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(10);
    // The constructor assumes the model is an EstateAgencyScreen. refreshContent checks with
    // dynamic_cast instead.
    root->addWidget(venuelook::banner(static_cast<const EstateAgencyScreen&>(model).banner()));
    root->addLayout(body);
    setMinimumWidth(640);
}

// The keys match the model values that refreshContent copies into these labels.
QMap<QString, QString> EstateAgencyView::shownValues() const {
    return {{QStringLiteral("houseIndexShown"), houseIndex_->text()},
            {QStringLiteral("houseLine"), houseLine_->text()}};
}

void EstateAgencyView::refreshContent(const Screen& model) {
    speech_->setText(qs(model.text()));
    // Only the two named values are used; any other value the model reports is ignored.
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "houseIndexShown") {
            houseIndex_->setText(qs(value));
            houseIndex_->setAccessibleDescription(houseIndex_->text());
        }
        if (name == "houseLine") houseLine_->setText(qs(value));
    }
    const QString file = qs(model.picture());
    // The pixmap is loaded only when the file name differs from the last one shown, so repeated
    // refreshes do not reload it.
    if (file != pictureFile_) {
        pictureFile_ = file;
        // Her photo is drawn at its own size; the icon only makes a larger one smaller, in
        // proportion.
        const QPixmap photo = picture(file);
        // A photo that fails to load leaves the button with no icon, not a stale one.
        receptionist_->setIcon(photo.isNull() ? QIcon() : QIcon(photo));
    }
    // She invites a click only while she answers.
    const auto* agency = dynamic_cast<const EstateAgencyScreen*>(&model);
    // A model of any other type, or a receptionist who does not answer, gets the plain arrow
    // cursor.
    const bool answers = agency && agency->receptionistAnswers();
    receptionist_->setCursor(answers ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace qingwu
