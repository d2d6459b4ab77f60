#pragma once
// The game's command line: --help, --version, --offline and --home DIR. Started without any of
// them, the game plays as it always has.
#include <QString>
#include <QStringList>

namespace qingwu {

struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, Fail };

    Action action = Action::Play;
    // Never go online: the stock page, the news page and the online check stay local.
    bool offline = false;
    // The program folder to play from (absolute); empty: the folder of the executable.
    QString home;
    // Why the command line was refused (Action::Fail).
    QString error;

    // Reads the arguments (the program's name first) and the value of $QINGWU_OFFLINE. Qt's own
    // options (-platform, -style, ...) are let through for QApplication. Nothing here needs a
    // display or an application object.
    static CommandLine parse(const QStringList& arguments, const QString& offlineVariable);
    // Whether a value of $QINGWU_OFFLINE asks to stay offline: anything but empty and "0".
    static bool offlineRequested(const QString& offlineVariable);

    static QString helpText(const QString& programName);
    static QString versionText();
};

}  // namespace qingwu
