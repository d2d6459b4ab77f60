// qingwu-shots SCRIPT OUTDIR: plays driver commands through the real views (offscreen) and, at
// each "shot NAME" line, saves a picture of every open window as OUTDIR/NAME-SCREEN.png.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <iostream>

#include "core/RandomSource.h"
#include "media/MediaService.h"
#include "screens/GameApp.h"
#include "screens/ScreenView.h"
#include "session/Session.h"

using namespace qingwu;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: qingwu-shots SCRIPT OUTDIR [HOME]\n";
        return 2;
    }
    MediaService::prepareEnvironment();
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    const QString home = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QCoreApplication::applicationDirPath();
    auto random = std::make_unique<ScriptedRandom>(0);
    ScriptedRandom* queue = random.get();
    GameApp app(home, std::move(random));
    app.setMessagePresenter([](const QString& text) { std::cout << "message " << text.toStdString() << "\n"; });
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString command = line.section(' ', 0, 0);
        const QString screen = line.section(' ', 1, 1);
        const QString rest = line.section(' ', 2);
        if (command == "start") {
            app.start();
        } else if (command == "click") {
            app.pressCaption(screen, rest);
        } else if (command == "slide") {
            app.slide(screen, rest.toInt());
        } else if (command == "close") {
            app.closeBox(screen);
        } else if (command == "random") {
            for (const QString& value : line.section(' ', 1).split(' ', Qt::SkipEmptyParts)) queue->queue(value.toDouble());
        } else if (command == "set") {
            if (GameState* game = app.session().game())
                if (std::string* field = game->field(screen.toStdString())) *field = rest.toStdString();
            app.refreshAll();
        } else if (command == "resize") {
            if (ScreenView* view = app.view(screen)) view->resize(rest.section(' ', 0, 0).toInt(), rest.section(' ', 1, 1).toInt());
        } else if (command == "shot") {
            QCoreApplication::processEvents();
            for (Screen* model : app.session().openScreens()) {
                ScreenView* view = app.view(QString::fromStdString(model->id()));
                if (!view) continue;
                const QString path = QString::fromLocal8Bit(argv[2]) + '/' + screen + '-' + view->screenId() + ".png";
                view->grab().save(path);
                std::cout << "saved " << path.toStdString() << "\n";
            }
        }
        QCoreApplication::processEvents();
    }
    return 0;
}
