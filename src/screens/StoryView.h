#pragma once
#include <QLabel>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// The story screens `gf`, `gfsn`, `gfxy`: a borderless window with the picture above the line.
class StoryView final : public ScreenView {
    Q_OBJECT
public:
    StoryView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->toPlainText().replace('\n', QStringLiteral("\r\n")); }
    QMap<QString, QString> shownValues() const override { return {{"storyLine", storyLine_}}; }

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* picture_;
    QTextBrowser* text_;
    QString pictureFile_;
    QString storyLine_;
};

}  // namespace qingwu
