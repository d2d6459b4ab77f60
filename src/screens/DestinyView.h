#pragma once
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `man`: a borderless window with the large picture on the left and the story on the right.
class DestinyView final : public ScreenView {
    Q_OBJECT
public:
    DestinyView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->toPlainText(); }

protected:
    void refreshContent(const Screen& model) override {
        if (text_->toPlainText() != qs(model.text())) text_->setPlainText(qs(model.text()));
    }

private:
    QTextBrowser* text_;
};

}  // namespace qingwu
