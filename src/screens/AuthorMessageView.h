#pragma once
#include <QLabel>
#include <QPixmap>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `zhuce`: the author's letter on a paper panel over the message picture, the title of the music
// playing and "更换音乐".
class AuthorMessageView final : public ScreenView {
    Q_OBJECT
public:
    AuthorMessageView(GameApp& app, const Screen& model);
    QString shownText() const override { return title_->text(); }
    // The letter as shown, without its formatting.
    QString shownLetter() const { return letter_->toPlainText(); }

protected:
    void refreshContent(const Screen& model) override { title_->setText(qs(model.text())); }
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
    QTextBrowser* letter_;
    QLabel* title_;
};

}  // namespace qingwu
