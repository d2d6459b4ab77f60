#pragma once
#include <QLabel>

namespace qingwu {

// A label showing an emoji in its colour font, as a plain QLabel shows it, but measured and drawn
// once for every label alike: a colour emoji's glyph is a picture that the font decodes anew each
// time the emoji is measured or drawn, so the measures and the drawn picture (one per look and
// screen density) are kept for the whole run and reused by every label and every window. The label
// has no frame and no indent.
class EmojiLabel final : public QLabel {
    Q_OBJECT
public:
    explicit EmojiLabel(const QString& emoji, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The label's measures as QLabel finds them, from the kept ones when a label alike had them.
    std::pair<QSize, QSize> hints() const;
};

}  // namespace qingwu
