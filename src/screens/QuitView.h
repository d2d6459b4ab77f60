#pragma once
#include <QLabel>
#include <QPushButton>

#include "screens/ScreenView.h"

namespace qingwu {

// `quit`: the question before unsaved months would be lost, in the look of the game's message
// box. Modal to the main screen; Enter saves, Escape cancels, and so does closing the window
// where a window manager offers a close box all the same.
class QuitView final : public ScreenView {
    Q_OBJECT
public:
    QuitView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->text(); }

protected:
    void refreshContent(const Screen& model) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* text_;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qingwu
