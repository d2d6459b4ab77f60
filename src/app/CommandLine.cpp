/*
 * Turns the program's arguments and the value of $QINGWU_OFFLINE into a CommandLine, without a
 * display or an application object. parse registers the game's four options and also Qt's own
 * option names, so that QCommandLineParser accepts "-platform xcb" and the like instead of
 * rejecting them. It then decides in a fixed order: help, parse errors, stray arguments, version,
 * and last the offline flag and the home folder. helpText and versionText only build the words
 * that main prints.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include "session/AboutScreen.h"

namespace qingwu {

namespace {

// Options QApplication takes itself; they are accepted here and left to it.
const char* const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowtitle", "qwindowicon", "display",
                                           "geometry", "style", "stylesheet", "session"};
// Qt's options that take no value; like those above, they are accepted here and never read.
const char* const kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

}  // namespace

bool CommandLine::offlineRequested(const QString& offlineVariable) {
    // For example, "1" or "yes" asks to stay offline, while "" and "0" do not; "00" also counts as
    // asking, since only the exact text "0" is refused.
    return !offlineVariable.isEmpty() && offlineVariable != QLatin1String("0");
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& offlineVariable) {
    QCommandLineParser parser;
    // "-platform xcb" as Qt programs take it; "-h" and "-v" still work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption offline(QStringLiteral("offline"), QString());
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, version, offline, home});
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString()));

    CommandLine result;
    // A failed parse still records what it read, which is why isSet(help) can be tested before the
    // result is looked at.
    const bool parsed = parser.parse(arguments);
    // Asking for help is answered even next to a mistake.
    if (parser.isSet(help)) {
        result.action = Action::ShowHelp;
        return result;
    }
    if (!parsed) {
        result.action = Action::Fail;
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.constFirst();
            // A one-letter name gets one dash and a longer name gets two. For example, "x" is
            // reported as "-x" and "ofline" as "--ofline".
            result.error = QStringLiteral("没有这个选项：%1%2").arg(name.size() == 1 ? "-" : "--", name);
        } else if (arguments.constLast() == QLatin1String("--home")) {
            result.error = QStringLiteral("--home 后面要写程序文件夹");
        } else {
            result.error = parser.errorText();
        }
        return result;
    }
    // Any leftover argument refuses the whole command line, but only the first is named.
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Fail;
        result.error = QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().constFirst());
        return result;
    }
    // Version is checked after stray arguments, so "-v extra" fails instead of printing the
    // version.
    if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
        return result;
    }
    // The option or the variable alone is enough to go offline; neither can turn off the other.
    result.offline = parser.isSet(offline) || offlineRequested(offlineVariable);
    if (parser.isSet(home)) {
        const QString folder = parser.value(home);
        const QFileInfo info(folder);
        // An empty value such as "--home=" fails, as does a path that is not a folder. A relative
        // folder is stored as an absolute path, resolved against the current directory.
        if (folder.isEmpty() || !info.isDir()) {
            result.action = Action::Fail;
            result.error = QStringLiteral("找不到程序文件夹：%1").arg(folder);
            return result;
        }
        result.home = info.absoluteFilePath();
    }
    return result;
}

QString CommandLine::helpText(const QString& programName) {
    return QStringLiteral(
               "用法：%1 [选项]\n"
               "\n"
               "青梧志：从大学毕业到三十岁，一月一回合的人生模拟游戏。\n"
               "\n"
               "选项：\n"
               "  -h, --help        显示这段说明后退出\n"
               "  -v, --version     显示版本后退出\n"
               "  --offline         不联网：股市网页、新闻页面和联网检测都只用本机的内容\n"
               "  --home <文件夹>   程序文件夹：从这里读图片、声音和提示文件，存档放在它的 pict 里\n"
               "\n"
               "环境变量：\n"
               "  QINGWU_OFFLINE=1  与 --offline 相同\n")
        .arg(programName);
}

QString CommandLine::versionText() {
    return QStringLiteral("青梧志 %1\n").arg(QString::fromStdString(AboutScreen::programVersion()));
}

}  // namespace qingwu
