#pragma once
#include <QListWidget>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form12`: the help as a book: its sections listed on the left, the whole text on the right.
class HelpView final : public ScreenView {
    Q_OBJECT
public:
    HelpView(GameApp& app, const Screen& model);
    // The help as the page shows it, without its formatting.
    QString shownHelp() const { return page_->toPlainText(); }

protected:
    void refreshContent(const Screen&) override {}

private:
    QTextBrowser* page_;
    QListWidget* sections_;
};

}  // namespace qingwu
