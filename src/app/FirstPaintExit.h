#pragma once
// Something to do once the first window of the program has been painted: the start-up benchmark
// ends the program there, and the game opens its slow-loading services then.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qingwu {

class FirstPaint final : public QObject {
public:
    // Runs `then` on the turn of the event loop after the first paint (which it lets finish).
    static void then(QCoreApplication& application, std::function<void()> then) {
        application.installEventFilter(new FirstPaint(&application, std::move(then)));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, this, [then = std::move(then_), this] {
                then();
                deleteLater();
            });
            then_ = nullptr;
        }
        return false;
    }

private:
    FirstPaint(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}
    std::function<void()> then_;
};

class FirstPaintExit {
public:
    // Ends the program after its first paint when the benchmark asks for it. Installed after
    // any other first-paint work, its filter runs first and the program ends before that work.
    static void installIfAsked(QCoreApplication& application) {
        if (!qEnvironmentVariableIsSet("QINGWU_QUIT_WHEN_SHOWN")) return;
        FirstPaint::then(application, [] { QCoreApplication::exit(0); });
    }
};

}  // namespace qingwu
