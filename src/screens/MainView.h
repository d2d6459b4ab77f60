#pragma once
#include <QLabel>
#include <QMenuBar>
#include <QSlider>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form4` / `Form15`: status panel, plan panel with the slider and activities, venue bar, menus.
class MainView final : public ScreenView {
    Q_OBJECT
public:
    MainView(GameApp& app, const Screen& model);
    void setScreenEnabled(bool enabled) override;
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(Screen& model) override;

private:
    QWidget* buildStatusPanel();
    QWidget* buildPlanPanel(const Screen& model);
    QWidget* buildVenueBar(const Screen& model);
    void buildMenus(const Screen& model);

    QMenuBar* menuBar_ = nullptr;
    QWidget* content_ = nullptr;
    QSlider* slider_ = nullptr;
    QMap<QString, QLabel*> values_;
};

}  // namespace qingwu
