#include "media/PictureLoader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>

#include "media/ProgramPath.h"

namespace qingwu {

QImage PictureLoader::readImage(const QString& filePath) {
    QImageReader reader(filePath);
    // The game's pictures carry no telling suffix ("gd01.p"). The common formats are known by
    // their first bytes, which spares loading every image plugin to ask each of them.
    QFile file(filePath);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly)) head = file.read(8);
    const char* format = head.startsWith("\x89PNG")           ? "png"
                         : head.startsWith("\xFF\xD8\xFF") ? "jpeg"
                         : head.startsWith("GIF8")           ? "gif"
                         : head.startsWith("BM")             ? "bmp"
                                                             : nullptr;
    if (format) {
        // Straight to the format's reader, without asking the other plugins first.
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    QImage image = reader.read();
    if (!image.isNull() || !format) return image;
    // A picture that only looked like one of them is given to every plugin after all.
    QImageReader anyReader(filePath);
    anyReader.setDecideFormatFromContent(true);
    return anyReader.read();
}

QString PictureLoader::doubleSizeName(const QString& relativePath) {
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    const qsizetype dot = relativePath.lastIndexOf(u'.');
    const qsizetype end = dot > slash ? dot : relativePath.size();
    return relativePath.left(end) + QStringLiteral("@2x") + relativePath.mid(end);
}

QString PictureLoader::fileFor(const QString& programFolder, const QString& relativePath, qreal devicePixelRatio) {
    // A dense screen gets the drawing at twice the size where there is one.
    if (devicePixelRatio > 1) {
        const QString twice = ProgramPath::resolve(programFolder, doubleSizeName(relativePath));
        if (QFileInfo(twice).isFile()) return twice;
    }
    return ProgramPath::resolve(programFolder, relativePath);
}

QPixmap PictureLoader::load(const QString& programFolder, const QString& relativePath, qreal devicePixelRatio) {
    // Pixmaps only exist inside a GUI application; without one there is nothing to show them in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    const QString plain = ProgramPath::resolve(programFolder, relativePath);
    if (!QFileInfo(plain).isFile()) return {};
    const QFileInfo info(fileFor(programFolder, relativePath, devicePixelRatio));
    const qreal ratio = info.filePath() == plain ? 1 : 2;

    // Screens reload the same backgrounds again and again. QPixmapCache bounds the memory; the
    // key carries the file's time and size so a replaced file is read afresh.
    const QString key = QStringLiteral("qingwu-picture:%1|%2|%3")
                            .arg(info.absoluteFilePath())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;

    QImage image = readImage(info.absoluteFilePath());
    if (image.isNull() && ratio > 1) return load(programFolder, relativePath);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace qingwu
