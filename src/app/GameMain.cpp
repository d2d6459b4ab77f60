// qingwu: the desktop game.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include "core/RandomSource.h"
#include "media/MediaService.h"
#include "screens/GameApp.h"

int main(int argc, char** argv) {
    qingwu::MediaService::prepareEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QApplication::setApplicationDisplayName(QStringLiteral("青梧志"));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);

    qingwu::GameApp game(QCoreApplication::applicationDirPath(), std::make_unique<qingwu::ClockRandom>());
    QObject::connect(&game, &qingwu::GameApp::finished, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    game.start();
    return QApplication::exec();
}
