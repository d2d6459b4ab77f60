#include "screens/VersionPageView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/Style.h"

namespace qingwu {

VersionPageView::VersionPageView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet() + "QLabel#heading { font-size: 16px; font-weight: bold; color: #7a5500; }");
    auto* heading = new QLabel(QStringLiteral("青梧志   当前版本：2.3.0     2010年6月发布"));
    heading->setObjectName("heading");
    page_ = new QTextBrowser;
    page_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(heading);
    layout->addWidget(page_, 1);
    resize(620, 460);
}

void VersionPageView::loadPage(const QString& url) {
    // Shown until the page arrives, and for good when the computer is offline.
    page_->setHtml(QStringLiteral("<h3>感谢你玩《青梧志》！</h3>"
                                  "<p>你正在使用的是 2.3.0 版。</p>"
                                  "<p>电脑没有联网时无法查看最新版本的消息；联网后可以访问：<br><a href=\"%1\">%1</a></p>"
                                  "<p>关闭本窗口即退出游戏。</p>")
                       .arg(url.toHtmlEscaped()));
}

}  // namespace qingwu
