#include "screens/WebPageView.h"

#include "media/Services.h"
#include "screens/OnlineState.h"

namespace qingwu {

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

// A request still in flight ends with the view, without calling back into it.
WebPageView::~WebPageView() = default;

void WebPageView::setOfflinePicture(const QPixmap& picture) {
    // Drawn at its own size, centred in the page.
    offline_->setPixmap(picture);
}

void WebPageView::setOfflineHtml(const QString& html) {
    offline_->setText(html);
}

void WebPageView::load(const QUrl& url) {
    showOffline();
    // An offline computer never tries the network: nothing waits on a network that is not there.
    if (!url.isValid() || (!url.isLocalFile() && !OnlineState::isOnline())) {
        emit finished(false);
        return;
    }
    // A local page asked for before the services have come waits for them.
    waiting_ = new QObject(this);
    QObject* waiting = waiting_;
    ServiceHub::instance().whenReady(waiting, [this, waiting, url] {
        waiting->deleteLater();
        if (waiting_ == waiting) waiting_ = nullptr;
        fetch(url);
    });
}

void WebPageView::fetch(const QUrl& url) {
    request_ = ServiceHub::instance().services()->fetchPage(
        url, [this](bool ok, const QByteArray& body) { pageArrived(ok, body); });
}

void WebPageView::showOffline() {
    request_.reset();
    if (waiting_) {
        delete waiting_;
        waiting_ = nullptr;
    }
    browser_->clear();
    setCurrentWidget(offline_);
}

void WebPageView::pageArrived(bool ok, const QByteArray& body) {
    // The request is done: it goes once this call has returned into it.
    if (request_) request_.release()->deleteLater();
    if (!ok) {
        emit finished(false);
        return;
    }
    browser_->setSource(QUrl());
    browser_->setHtml(QString::fromUtf8(body));
    setCurrentWidget(browser_);
    emit finished(true);
}

}  // namespace qingwu
