#pragma once
#include <QLabel>

namespace qingwu {

// A picture box that sizes to its picture: the picture is drawn at its own size, pixel for pixel
// (from its drawing at twice the size on a dense screen), never stretched or out of shape. Until a
// picture comes, and when none is found, the box keeps an empty area of the size it was given.
// A box of a fixed size keeps that size and draws its picture the same way inside it.
class PictureBox final : public QLabel {
public:
    // Whether the box sizes to its picture or keeps the size it was given, frame included.
    enum class Sizing { ToPicture, Fixed };

    explicit PictureBox(QSize size, Sizing sizing = Sizing::ToPicture, QWidget* parent = nullptr);
    // Where the picture is drawn inside the box: its own size, centred; a box squeezed smaller
    // than its picture shows it whole, made smaller in proportion.
    QRect pictureRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize emptySize_;
    Sizing sizing_;
};

}  // namespace qingwu
