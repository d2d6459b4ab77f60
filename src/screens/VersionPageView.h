#pragma once
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `ad`: the version heading above the game's news page.
class VersionPageView final : public ScreenView {
    Q_OBJECT
public:
    VersionPageView(GameApp& app, const Screen& model);
    void loadPage(const QString& url) override;

protected:
    void refreshContent(Screen&) override {}

private:
    QTextBrowser* page_;
};

}  // namespace qingwu
