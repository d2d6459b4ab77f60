#include "screens/PopupView.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "content/DialogTexts.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "core/ScreenRole.h"
#include "core/VariantProfile.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

// An attribute with its change ("能力+6", "金钱-200", "魅力5"), a bare attribute name, or a number
// with its unit ("30个小时"), in the attribute labels of both variants and the popups' units.
QRegularExpression termsOf(const Tables& tables) {
    const auto alternatives = [](const auto& words, auto text) {
        QStringList escaped;
        for (const auto& word : words) escaped << QRegularExpression::escape(qs(text(word)));
        return escaped.join(QLatin1Char('|'));
    };
    return QRegularExpression(
        QStringLiteral("(?:%1)(?:[+-]?\\d+)?|[+-]?\\d+(?:%2)")
            .arg(alternatives(tables.effectLabels, [](const FieldLabel& label) { return label.label; }),
                 alternatives(tables.screens.popup.units, [](const std::string& unit) { return unit; })));
}

// The text with no line break inside a term: a line may end before or after one, never inside it.
QString keepTermsTogether(const QString& text, const QRegularExpression& term) {
    static const QChar joiner(0x2060);  // WORD JOINER: no break here, and nothing drawn
    QString shown;
    shown.reserve(text.size() * 2);
    qsizetype done = 0;
    for (auto it = term.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += text.mid(done, match.capturedStart() - done);
        const QString found = match.captured();
        for (qsizetype i = 0; i < found.size(); ++i) {
            if (i > 0 && !found.at(i).isLowSurrogate()) shown += joiner;
            shown += found.at(i);
        }
        done = match.capturedEnd();
    }
    shown += text.mid(done);
    return shown;
}

}  // namespace

PopupView::PopupView(GameApp& app, const Screen& model, Layout layout, QSize pictureSize, const QString& fixedPicture,
                     const QString& heading)
    : ScreenView(app, model), fixedPicture_(fixedPicture), terms_(termsOf(app.session().tables())) {
    // The event screen looks the same in both variants; the other popups wear the game's colours.
    const std::optional<Variant> look =
        model.kind() == ScreenKind::Event ? std::nullopt : lookOf(model);
    setStyleSheet(
        style::dialogSheet(look) +
        style::withColours(
            "QLabel#text { font-size: 14px; background: @page; border: 1px solid @pageBorder;"
            "  border-radius: 6px; padding: 8px; }"
            "QLabel#heading { font-size: 15px; font-weight: bold; color: @heading; }"
            "QLabel#picture { border: 1px solid @pageBorder; border-radius: 6px;"
            " background: @pictureBackground; }",
            look));
    // Every popup's picture shows at its own size, in a box that sizes to it.
    picture_ = new PictureBox(pictureSize);
    picture_->setObjectName("picture");
    picture_->setPixmap(picture(fixedPicture_));
    text_ = new QLabel;
    text_->setObjectName("text");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        QPushButton* button = makeButtonAt(model, static_cast<int>(i));
        button->setMinimumWidth(100);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 14, 14, 12);
    switch (layout) {
        case Layout::PictureAbove:
            text_->setFixedWidth(pictureSize.width());
            text_->setMinimumHeight(72);
            root->addWidget(picture_, 0, Qt::AlignHCenter);
            root->addWidget(text_);
            break;
        case Layout::IconBeside: {
            text_->setFixedWidth(340);
            text_->setMinimumHeight(60);
            auto* row = new QHBoxLayout;
            row->addWidget(picture_, 0, Qt::AlignTop);
            row->addWidget(text_, 1);
            root->addLayout(row);
            break;
        }
        case Layout::PictureLeft: {
            text_->setFixedWidth(330);
            text_->setMinimumHeight(pictureSize.height() - 40);
            auto* column = new QVBoxLayout;
            auto* title = new QLabel(heading);
            title->setObjectName("heading");
            column->addWidget(title);
            column->addWidget(text_, 1);
            auto* row = new QHBoxLayout;
            row->addWidget(picture_);
            row->addLayout(column, 1);
            root->addLayout(row);
            break;
        }
    }
    root->addSpacing(6);
    root->addLayout(buttons);
    // The text under an event's picture lines up with the picture's box, frame and all.
    if (auto* box = dynamic_cast<PictureBox*>(picture_); box && layout == Layout::PictureAbove) {
        box->ensurePolished();
        text_->setFixedWidth(box->sizeHint().width());
    }
}

void PopupView::refreshContent(const Screen& model) {
    shownText_ = qs(model.text());
    text_->setText(keepTermsTogether(shownText_, terms_));
    const QString file = model.picture().empty() ? fixedPicture_ : qs(model.picture());
    if (file != pictureFile_) {
        pictureFile_ = file;
        picture_->setPixmap(picture(file));
    }
}

}  // namespace qingwu
