#include "screens/WebPageView.h"

#include <QNetworkRequest>

#include "screens/OnlineState.h"

namespace qingwu {

namespace {

constexpr int kTimeoutMs = 10000;
constexpr qint64 kLargestPage = 2 * 1024 * 1024;

}  // namespace

WebPageView::WebPageView(QWidget* parent) : QStackedWidget(parent) {
    offline_ = new QLabel;
    offline_->setObjectName(QStringLiteral("offlineContent"));
    offline_->setAlignment(Qt::AlignCenter);
    offline_->setWordWrap(true);
    offline_->setTextFormat(Qt::RichText);
    offline_->setOpenExternalLinks(true);
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("webPage"));
    browser_->setOpenExternalLinks(true);
    browser_->setOpenLinks(true);
    addWidget(offline_);
    addWidget(browser_);
    setCurrentWidget(offline_);
}

WebPageView::~WebPageView() {
    // A request still in flight ends here, without calling back into a view being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void WebPageView::setOfflinePicture(const QPixmap& picture) {
    offline_->setScaledContents(true);
    offline_->setPixmap(picture);
}

void WebPageView::setOfflineHtml(const QString& html) {
    offline_->setScaledContents(false);
    offline_->setText(html);
}

void WebPageView::load(const QUrl& url) {
    showOffline();
    // An offline computer never tries the network: nothing waits on a network that is not there.
    if (!url.isValid() || (!url.isLocalFile() && !OnlineState::isOnline())) {
        emit finished(false);
        return;
    }
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network_->get(request);
    QNetworkReply* reply = reply_;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageArrived(reply); });
}

void WebPageView::showOffline() {
    if (reply_) {
        QNetworkReply* dropped = reply_;
        reply_.clear();
        dropped->abort();
    }
    browser_->clear();
    setCurrentWidget(offline_);
}

void WebPageView::pageArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_) return;  // a request that was dropped
    reply_.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError &&
                    (status == 0 || (status >= 200 && status < 300));
    const QByteArray body = ok ? reply->read(kLargestPage) : QByteArray();
    if (!ok || body.isEmpty()) {
        emit finished(false);
        return;
    }
    browser_->setSource(QUrl());
    browser_->setHtml(QString::fromUtf8(body));
    setCurrentWidget(browser_);
    emit finished(true);
}

}  // namespace qingwu
