#pragma once
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSlider>
#include <vector>

#include "content/ScreenTexts.h"
#include "screens/ScreenView.h"

class QGridLayout;
class QLayout;
class QProxyStyle;

namespace qingwu {

// `Form4` / `Form15`: status panel, plan panel with the slider and activities, venue bar, menus;
// in a duel, the friend's values of the same month beside the player's.
// The panels are laid out for 880×660; a larger window scales fonts, controls and spacing with it
// and keeps the composition centred instead of opening empty bands.
class MainView final : public ScreenView {
    Q_OBJECT
public:
    MainView(GameApp& app, const Screen& model);
    ~MainView() override;
    void setScreenEnabled(bool enabled) override;
    QMap<QString, QString> shownValues() const override;
    QSize sizeHint() const override { return {880, 660}; }
    // How much larger than at the default size the contents are drawn (1 at 880×660).
    double contentScale() const { return scale_; }

protected:
    void refreshContent(const Screen& model) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStatusPanel(const Screen& model);
    QWidget* buildPlanPanel(const Screen& model);
    QWidget* buildVenueBar(const Screen& model);
    void buildMenus(const Screen& model);
    // Spacing and margins of every layout at the default size, for scaling them later.
    void recordLayoutMetrics();
    void applyScale(double scale);
    void placeContent();
    QString styleSheetFor(double scale) const;

    struct LayoutMetrics {
        QPointer<QLayout> layout;
        int spacing, horizontal, vertical;
        QMargins margins;
    };

    QMenuBar* menuBar_ = nullptr;
    QWidget* content_ = nullptr;
    QSlider* slider_ = nullptr;
    QProxyStyle* sliderStyle_ = nullptr;
    QMap<QString, QLabel*> values_;
    // A duel: the friend's values by field, and the friend's column's heading.
    QMap<QString, QLabel*> friends_;
    QLabel* friendHead_ = nullptr;
    QGridLayout* statusGrid_ = nullptr;
    std::vector<QLabel*> numbers_;
    std::vector<QPushButton*> activities_;
    std::vector<QPushButton*> venues_;
    std::vector<LayoutMetrics> layouts_;
    Variant variant_;
    const ScreenTexts::Main& texts_;  // the main screen's words
    double baseFontPoints_ = 10;
    double scale_ = 0;
};

}  // namespace qingwu
