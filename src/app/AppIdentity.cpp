#include "app/AppIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "session/AboutScreen.h"

namespace qingwu::AppIdentity {

QString applicationId() { return QStringLiteral(QINGWU_APP_ID); }

QIcon icon() {
    // Read as PNG outright: QIcon::addFile would first ask every image plugin what the files are,
    // loading each of them before the first window.
    QIcon icon;
    for (const int size : {QINGWU_ICON_SIZES}) {
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void applyNames() {
    // Qt takes the window class of X11 from the application name: it must be the id for the
    // desktop file's StartupWMClass to find the game's windows.
    QGuiApplication::setApplicationName(applicationId());
    QGuiApplication::setApplicationVersion(QString::fromStdString(AboutScreen::programVersion()));
    QGuiApplication::setDesktopFileName(applicationId());
}

void applyIcon() { QGuiApplication::setWindowIcon(icon()); }

void apply() {
    applyNames();
    applyIcon();
}

}  // namespace qingwu::AppIdentity
