// The yardstick of the start-up benchmark: a bare Qt Widgets program that shows one window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "app/FirstPaintExit.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("青梧志"));
    window.resize(640, 400);
    window.show();
    qingwu::FirstPaintExit::installIfAsked(application);
    return QApplication::exec();
}
