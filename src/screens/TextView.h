#pragma once
#include <QTextBrowser>
#include <vector>

#include "screens/ScreenView.h"

namespace qingwu {

// The height a text box of this width (in the dialog style: border and padding) needs to show
// the longest of these texts whole, without its scroll bar.
int textBoxHeight(const QTextBrowser& box, int width, const std::vector<QString>& texts);

// A screen that is one read-only text: the error help. It opens tall enough to show the whole
// text at its width, so short notes never need the scroll bar.
class TextView final : public ScreenView {
    Q_OBJECT
public:
    // minimum: the window's width and its least height.
    TextView(GameApp& app, const Screen& model, const QString& text, QSize minimum);
    QSize sizeHint() const override;

protected:
    void refreshContent(const Screen&) override {}

private:
    QTextBrowser* browser_;
    QSize minimum_;
};

}  // namespace qingwu
