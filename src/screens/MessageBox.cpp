#include "screens/MessageBox.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "screens/Style.h"
#include "screens/Placement.h"

namespace qingwu {

void layOutMessageBox(QWidget* box, QLabel* icon, QLabel* text, const QList<QPushButton*>& buttons) {
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(icon);
    body->addWidget(text, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    row->addStretch();
    auto* root = new QVBoxLayout(box);
    root->setContentsMargins(22, 20, 22, 16);
    root->setSpacing(16);
    root->addLayout(body);
    root->addLayout(row);
    root->setSizeConstraint(QLayout::SetFixedSize);
}

GameMessageBox::GameMessageBox(const QString& text, const ScreenTexts::MessageBox& words,
                               std::optional<Variant> variant, QWidget* owner)
    : QDialog(nullptr) {
    setObjectName(QStringLiteral("screenRoot"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The title bar keeps the game's name; the box has nothing to minimise or maximise.
    setWindowTitle(QString::fromStdString(words.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(style::messageSheet(variant));

    auto* icon = new QLabel(QStringLiteral("💬"));
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    text_ = new QLabel(text);
    text_->setObjectName(QStringLiteral("message"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setMinimumWidth(260);
    text_->setMaximumWidth(460);
    ok_ = new QPushButton(QString::fromStdString(words.ok));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    ok_->setMinimumWidth(96);
    ok_->setCursor(Qt::PointingHandCursor);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    layOutMessageBox(this, icon, text_, {ok_});
    ok_->setFocus();

    // Nothing else of the game answers while the box waits: an action in between would play
    // into the middle of the action that showed it.
    setWindowModality(Qt::ApplicationModal);
    if (owner) {
        // Kept above the window that opened it, but never its Qt child, so that a disabled owner
        // cannot disable the box.
        winId();
        if (QWindow* window = windowHandle(); window && owner->window()->windowHandle())
            window->setTransientParent(owner->window()->windowHandle());
        adjustSize();
        // Over its owner, but wholly on the screen (openbox puts the client about 20 px down).
        const QRect area = owner->window()->screen() ? owner->window()->screen()->availableGeometry()
                                                     : owner->window()->geometry();
        move(placedOnScreen(owner->window()->geometry().center(), size(), QMargins(4, 32, 4, 4), area));
    }
}

void GameMessageBox::show(const QString& text, const ScreenTexts::MessageBox& words, std::optional<Variant> variant,
                          QWidget* owner) {
    GameMessageBox box(text, words, variant, owner);
    box.exec();
}

}  // namespace qingwu
