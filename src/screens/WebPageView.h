#pragma once
// The embedded view of a page of the game's web site (stock market, version page): a
// QTextBrowser fed by the network services. It never blocks: the page arrives in the
// background, and an offline computer or a page that fails to load shows the offline content.
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

namespace qingwu {

class WebPageView final : public QStackedWidget {
    Q_OBJECT
public:
    explicit WebPageView(QWidget* parent = nullptr);
    ~WebPageView() override;

    // What the view shows without a page: a still picture, or a short text.
    void setOfflinePicture(const QPixmap& picture);
    void setOfflineHtml(const QString& html);
    // Asks for a page. While it loads, and for good when it cannot, the offline content shows.
    void load(const QUrl& url);
    // Drops any page (and any request in flight) and shows the offline content.
    void showOffline();
    // Whether a loaded page is showing.
    bool showingPage() const { return currentWidget() == browser_; }
    // The page's text as shown (empty while the offline content shows).
    QString pageText() const { return showingPage() ? browser_->toPlainText() : QString(); }

signals:
    // A page request has ended: true when the page is showing.
    void finished(bool loaded);

private:
    void fetch(const QUrl& url);
    void pageArrived(bool ok, const QByteArray& body);

    QLabel* offline_;
    QTextBrowser* browser_;
    std::unique_ptr<QObject> request_;  // the page in flight
    QObject* waiting_ = nullptr;        // a request waiting for the network services
};

}  // namespace qingwu
