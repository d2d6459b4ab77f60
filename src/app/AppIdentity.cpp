#include "app/AppIdentity.h"

#include <QGuiApplication>

#include "session/AboutScreen.h"

namespace qingwu::AppIdentity {

QString applicationId() { return QStringLiteral(QINGWU_APP_ID); }

QIcon icon() {
    QIcon icon;
    for (const int size : {QINGWU_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

void apply() {
    // Qt takes the window class of X11 from the application name: it must be the id for the
    // desktop file's StartupWMClass to find the game's windows.
    QGuiApplication::setApplicationName(applicationId());
    QGuiApplication::setApplicationVersion(QString::fromStdString(AboutScreen::programVersion()));
    QGuiApplication::setDesktopFileName(applicationId());
    QGuiApplication::setWindowIcon(icon());
}

}  // namespace qingwu::AppIdentity
