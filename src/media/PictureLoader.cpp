#include "media/PictureLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>

#include "media/ProgramPath.h"

namespace qingwu {

QImage PictureLoader::readImage(const QString& filePath) {
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QPixmap PictureLoader::load(const QString& programFolder, const QString& relativePath) {
    // Pixmaps only exist inside a GUI application; without one there is nothing to show them in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    const QFileInfo info(ProgramPath::resolve(programFolder, relativePath));
    if (!info.isFile()) return {};

    // Screens reload the same backgrounds again and again. QPixmapCache bounds the memory; the
    // key carries the file's time and size so a replaced file is read afresh.
    const QString key = QStringLiteral("qingwu-picture:%1|%2|%3")
                            .arg(info.absoluteFilePath())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;

    const QImage image = readImage(info.absoluteFilePath());
    if (image.isNull()) return {};
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace qingwu
