// The yardstick of the start-up benchmark: a bare Qt Widgets program that shows one window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("青梧志"));
    window.resize(640, 400);
    window.show();
    if (qEnvironmentVariableIsSet("QINGWU_QUIT_WHEN_SHOWN")) QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
