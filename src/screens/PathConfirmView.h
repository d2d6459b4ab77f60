#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form3` / `Form14`: one career path's picture, text and the two answers.
class PathConfirmView final : public ScreenView {
    Q_OBJECT
public:
    PathConfirmView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->text(); }

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* picture_;
    QLabel* text_;
    QString pictureFile_;
};

}  // namespace qingwu
