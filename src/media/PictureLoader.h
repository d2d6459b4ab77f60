#pragma once
// Loads the game's pictures (BMP, GIF, JPEG, PNG), recognised by their content: many files carry
// an extension that says nothing about their format ("pict/gd01.p").
#include <QImage>
#include <QPixmap>
#include <QString>

namespace qingwu {

class PictureLoader {
public:
    // The picture at relativePath ("pict/face/12.gif") under programFolder, or a null pixmap
    // when the file is missing or unreadable (or there is no GUI application). For a screen
    // whose device pixel ratio is above 1 the drawing at twice the size ("pict/face/12@2x.gif")
    // is taken when it is there, with pixel ratio 2, so it shows at the same size, crisp.
    static QPixmap load(const QString& programFolder, const QString& relativePath, qreal devicePixelRatio = 1);
    // The name of the drawing at twice the size: "pict/gd01.p" -> "pict/gd01@2x.p".
    static QString doubleSizeName(const QString& relativePath);
    // The file a screen of this pixel ratio shows for relativePath: the drawing at twice the size
    // when the ratio is above 1 and there is one, else the picture itself.
    static QString fileFor(const QString& programFolder, const QString& relativePath, qreal devicePixelRatio);
    // Decodes a picture file by its content; a null image when missing or unreadable.
    static QImage readImage(const QString& filePath);
};

}  // namespace qingwu
