#pragma once
// For the start-up benchmark: ends the program once the first window has been painted.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace qingwu {

class FirstPaintExit final : public QObject {
public:
    // Watches every object of the application when the benchmark asks for it.
    static void installIfAsked(QCoreApplication& application) {
        if (!qEnvironmentVariableIsSet("QINGWU_QUIT_WHEN_SHOWN")) return;
        application.installEventFilter(new FirstPaintExit(&application));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Let the paint finish, then leave.
            QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    explicit FirstPaintExit(QObject* parent) : QObject(parent) {}
    bool seen_ = false;
};

}  // namespace qingwu
