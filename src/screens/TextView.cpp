#include "screens/TextView.h"

#include <QVBoxLayout>

#include "screens/Style.h"

namespace qingwu {

TextView::TextView(GameApp& app, const Screen& model, const QString& text, QSize size) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet());
    auto* browser = new QTextBrowser;
    browser->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(browser);
    resize(size);
}

}  // namespace qingwu
