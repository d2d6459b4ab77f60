#pragma once
#include <QLabel>
#include <QRegularExpression>

#include "screens/ScreenView.h"

namespace qingwu {

// The small screens made of a picture, a text and their buttons: the status popup `Form17`,
// the result popup `msg`, the office `work` and the event screen `Form6` / `Form16`.
class PopupView final : public ScreenView {
    Q_OBJECT
public:
    enum class Layout { PictureAbove, IconBeside, PictureLeft };
    PopupView(GameApp& app, const Screen& model, Layout layout, QSize pictureSize, const QString& fixedPicture,
              const QString& heading);
    QString shownText() const override { return shownText_; }

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* picture_;
    QLabel* text_;
    QString shownText_;
    QString pictureFile_;
    QString fixedPicture_;
    QRegularExpression terms_;  // what a line never breaks inside
};

}  // namespace qingwu
