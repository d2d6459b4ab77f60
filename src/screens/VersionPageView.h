#pragma once
#include <QLabel>

#include "screens/ScreenView.h"
#include "screens/WebPageView.h"

namespace qingwu {

// `ad`: the version heading above the embedded view of the game site's news page; while the page
// loads, and whenever the computer is offline or the page fails, a local page says so.
class VersionPageView final : public ScreenView {
    Q_OBJECT
public:
    VersionPageView(GameApp& app, const Screen& model);
    void loadPage(const QString& url) override;
    QMap<QString, QString> shownValues() const override;
    // The embedded page view, for the view tests.
    const WebPageView& page() const { return *page_; }
    // The local page's text as shown, without its formatting.
    QString offlineText() const;

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* heading_;
    WebPageView* page_;
};

}  // namespace qingwu
