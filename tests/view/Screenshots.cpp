// qingwu-shots: plays a driver script through the real views and saves pictures of the windows.
//
//   qingwu-shots [--home DIR] [--seed S] SCRIPT OUTDIR [HOME]
//
// The script language is the driver's (the same parser runs it, and the same lines are printed),
// with three commands of its own:
//   shot NAME          saves every open window as OUTDIR/NAME-SCREEN.png and every message box
//                      still up as OUTDIR/NAME-message-N.png (N in the order they were shown),
//                      printing "saved PATH WIDTHxHEIGHT" for each;
//   resize SCREEN W H  resizes a screen's window;
//   sharecard PATH     writes the share card of the open ending screen to PATH (PNG, 1200×1600),
//                      printing nothing; an error when no ending screen is open;
//   ticking            from now on the one-second timer of the game ticks as in play (a
//                      playback goes on, a clock moves) besides `wait`;
//   pause SECONDS      waits until every shown window is on the screen (on X: mapped and viewable,
//                      its window manager's frame too), prints "window SCREEN ID CAPTION" for every
//                      open window (ID: its native window, CAPTION: the one its screen gives it),
//                      then "paused", and keeps the windows up with the event loop running until
//                      SECONDS have passed, standard input is closed, or the program ends; an error
//                      when the windows do not appear within ten seconds.
// Every message box is also saved as OUTDIR/message-N.png as it is shown, N counting all of
// them, and every share card the ending's button asks for as OUTDIR/sharecard-N.png. A box stays up, without holding the script, until the script's next action (the player
// has pressed its button by then); during a pause the player may press it.
// Time moves only with `wait`, as in the driver. Works offscreen (QT_QPA_PLATFORM=offscreen) and
// on a real X server; pictures are of the windows' own widgets, without the window frames.
#include <QApplication>

#include "content/DialogTexts.h"
#include "core/ScreenRole.h"
#include "media/Services.h"
#include "services/NetworkServices.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

#include "core/RandomSource.h"
#include "driver/ScriptRunner.h"
#include "driver/ScriptWords.h"
#include "services/MediaService.h"
#include "screens/GameApp.h"
#include "screens/MessageBox.h"
#include "screens/ScreenView.h"
#include "screens/ShareCard.h"
#include "session/Session.h"

using namespace qingwu;
using script::firstWord;
using script::parseInt;

namespace {

// Hands the script's random values to a game that owns its random source.
class ForwardingRandom final : public RandomSource {
public:
    explicit ForwardingRandom(RandomSource& target) : target_(target) {}
    float randomUnit() override { return target_.randomUnit(); }
    void reseed() override { target_.reseed(); }

private:
    RandomSource& target_;
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Whether a shown window is on the screen. Qt calls an X window exposed as soon as it is mapped,
// but under a window manager it is viewable only once the manager has mapped its frame too.
// Offscreen there is no window system to wait for: a shown window is all there is.
bool onScreen(QWindow* window) {
    if (!window) return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return window->isVisible();
    if (!window->isExposed()) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform may offer the X11 interface without a connection behind it.
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* connection = x11->connection();
    const xcb_get_window_attributes_cookie_t cookie =
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window->winId()));
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, cookie, nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QtMessageHandler qtMessageHandler = nullptr;

// The game raises its windows, shapes its notices and gives them size hints for the window
// managers that stack and place them; offscreen, Qt answers every such call with a warning that
// would drown what the script itself reports.
void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message == QLatin1String("This plugin does not support raise()") ||
                                 message == QLatin1String("This plugin does not support propagateSizeHints()") ||
                                 message == QLatin1String("This plugin does not support setting window masks")))
        return;
    qtMessageHandler(type, context, message);
}

// The real windows of one program run, driven by the script.
class WindowTarget final : public ScriptTarget {
public:
    WindowTarget(QString home, QString outDir, std::ostream& out)
        : home_(std::move(home)), outDir_(std::move(outDir)), out_(out) {}
    ~WindowTarget() override { closeMessages(); }

    Session& session() override { return app_->session(); }

    void restart(RandomSource& random) override {
        closeMessages();
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_ = std::make_unique<GameApp>(home_, std::make_unique<ForwardingRandom>(random));
        app_->useScriptedTime();
        app_->setOwnedMessagePresenter([this](const QString& text, ScreenView* owner) { presentMessage(text, owner); });
        // The ending's "保存成绩图片" saves where the other pictures go, without asking.
        app_->setShareCardSaver([this](const QString& screenId) {
            const QImage card = app_->shareCard(screenId);
            const QString path = outDir_ + QStringLiteral("/sharecard-%1.png").arg(++shareCardsSaved_);
            if (!card.isNull() && saveShareCard(card, path))
                out_ << "saved " << path.toStdString() << ' ' << card.width() << 'x' << card.height() << '\n';
        });
        // A question for a life file is the script's to answer (`choose`), as in the driver: no
        // dialog waits for a player.
        app_->setLifeFileChooser([](bool, const QString&) { return QString(); });
    }

    void played(const Report& report, std::string_view acting) override {
        // The player has pressed the boxes of the last action before doing the next one.
        closeMessages();
        app_->play(report, fromUtf8(acting));
        settle();
    }

    void changed() override {
        app_->refreshAll();
        settle();
    }

    std::optional<std::string> runOwnCommand(std::string_view command, std::string_view arguments) override {
        if (command == "shot") return shot(arguments);
        if (command == "resize") return resize(arguments);
        if (command == "pause") return pause(arguments);
        if (command == "sharecard") return shareCard(arguments);
        if (command == "ticking") {
            if (!arguments.empty()) return std::string("ticking takes nothing");
            app_->tickEverySecond();
            return std::string();
        }
        return std::nullopt;
    }

private:
    // What the event loop does between two of the player's actions: the pending events, then the
    // windows closed meanwhile are deleted. Without the deletes every closed window would stay
    // in memory until the end of the script.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the game's message box over its owner as the game does, but without waiting on it,
    // and saves its picture.
    void presentMessage(const QString& text, ScreenView* owner) {
        std::optional<Variant> variant;
        if (app_->session().game()) variant = app_->session().running().variant();
        auto* box = new GameMessageBox(text, app_->messageBoxWords(), variant, owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setVisible(true);
        box->raise();
        messages_.emplace_back(box);
        QCoreApplication::processEvents();
        save(box, QStringLiteral("message-%1").arg(++messagesShown_));
    }

    void closeMessages() {
        for (const QPointer<QWidget>& box : messages_)
            if (box) box->close();
        messages_.clear();
    }

    // The windows of the open screens, in the order they opened.
    std::vector<ScreenView*> openViews() const {
        std::vector<ScreenView*> views;
        if (!app_) return views;
        for (Screen* model : app_->session().windows().openScreens())
            if (ScreenView* view = app_->view(QString::fromStdString(model->id()))) views.push_back(view);
        return views;
    }

    std::vector<QWidget*> openMessages() const {
        std::vector<QWidget*> boxes;
        for (const QPointer<QWidget>& box : messages_)
            if (box && box->isVisible()) boxes.push_back(box);
        return boxes;
    }

    bool save(QWidget* window, const QString& name) {
        const QString path = outDir_ + '/' + name + QStringLiteral(".png");
        const QPixmap picture = window->grab();
        if (!picture.save(path)) return false;
        out_ << "saved " << path.toStdString() << ' ' << picture.width() << 'x' << picture.height() << '\n';
        return true;
    }

    std::string shot(std::string_view arguments) {
        const QString name = fromUtf8(arguments);
        if (name.isEmpty() || name.contains('/') || name.contains(' ') || name == "." || name == "..")
            return "shot needs a name without blanks or slashes";
        QCoreApplication::processEvents();
        for (ScreenView* view : openViews())
            if (!save(view, name + '-' + view->screenId())) return "cannot write the picture of " + view->screenId().toStdString();
        int number = 0;
        for (QWidget* box : openMessages())
            if (!save(box, name + QStringLiteral("-message-%1").arg(++number))) return "cannot write the picture of a message box";
        return {};
    }

    std::string resize(std::string_view arguments) {
        const std::string_view screen = firstWord(arguments);
        const std::string_view widthText = firstWord(arguments);
        int width = 0, height = 0;
        if (!parseInt(widthText, width) || !parseInt(arguments, height) || width < 1 || height < 1 || width > 10000 ||
            height > 10000)
            return "resize needs a screen, a width and a height in pixels";
        ScreenView* view = app_ && app_->session().windows().find(screen) ? app_->view(fromUtf8(screen)) : nullptr;
        if (!view) return "no open screen " + std::string(screen);
        view->resize(width, height);
        QCoreApplication::processEvents();
        return {};
    }

    std::string shareCard(std::string_view arguments) {
        if (arguments.empty()) return "sharecard needs a path";
        for (const char* ending : {"Form5", "Form5g"}) {
            if (!app_ || !app_->session().windows().find(ending)) continue;
            QCoreApplication::processEvents();
            if (!saveShareCard(app_->shareCard(QString::fromUtf8(ending)), fromUtf8(arguments)))
                return "cannot write the share card to " + std::string(arguments);
            return {};
        }
        return "no ending screen is open";
    }

    std::string pause(std::string_view arguments) {
        int seconds = 0;
        if (!parseInt(arguments, seconds) || seconds < 0 || seconds > 86400)
            return "pause needs a whole number of seconds up to 86400";
        if (const QStringList missing = waitUntilOnScreen(); !missing.isEmpty())
            return "windows not on the screen within ten seconds: " + missing.join(' ').toStdString();
        for (ScreenView* view : openViews()) {
            const Screen* model = app_->session().windows().find(view->screenId().toStdString());
            out_ << "window " << view->screenId().toStdString() << " 0x" << std::hex << view->winId() << std::dec << ' '
                 << escapeText(model->windowCaption()) << '\n';
        }
        out_ << "paused" << std::endl;

        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        QObject::connect(app_.get(), &GameApp::finished, &loop, &QEventLoop::quit);
        // Whoever started us closes our standard input when it has seen enough.
        std::unique_ptr<QSocketNotifier> input;
        if (fcntl(STDIN_FILENO, F_GETFD) != -1) {
            input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            QObject::connect(input.get(), &QSocketNotifier::activated, &loop, [&loop, &input] {
                char buffer[4096];
                const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
                    input->setEnabled(false);
                    loop.quit();
                }
            });
        }
        loop.exec();
        return {};
    }

    // The shown windows not on the screen yet: their screens' ids, "message" for a box.
    QStringList offScreen() const {
        QStringList missing;
        for (ScreenView* view : openViews())
            if (view->isVisible() && !onScreen(view->windowHandle())) missing << view->screenId();
        for (QWidget* box : openMessages())
            if (!onScreen(box->windowHandle())) missing << QStringLiteral("message");
        return missing;
    }

    // On a real display a shown window appears a little later, when the server and the window
    // manager have mapped it. Returns the windows still missing after ten seconds.
    QStringList waitUntilOnScreen() const {
        QElapsedTimer clock;
        clock.start();
        QTimer wake;  // wakes the wait below to look again, also when no event comes
        wake.start(20);
        QStringList missing = offScreen();
        while (!missing.isEmpty() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            missing = offScreen();
        }
        return missing;
    }

    QString home_;
    QString outDir_;
    std::ostream& out_;
    std::unique_ptr<GameApp> app_;
    std::vector<QPointer<QWidget>> messages_;  // the boxes of the last action, in the order shown
    int messagesShown_ = 0;
    int shareCardsSaved_ = 0;
};

int usage(const char* reason) {
    std::cerr << "qingwu-shots: " << reason << "\n"
              << "usage: qingwu-shots [--home DIR] [--seed S] SCRIPT OUTDIR [HOME]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString home;
    std::uint64_t seed = 0;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--home" && i + 1 < argc) {
            home = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == "--seed" && i + 1 < argc) {
            const std::string text = argv[++i];
            const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return usage("bad seed");
        } else if (!argument.empty() && argument[0] == '-') {
            return usage("unknown option");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2 || positional.size() > 3) return usage("a script and an output folder are needed");
    if (positional.size() == 3) {
        if (!home.isEmpty()) return usage("the program folder is given twice");
        home = QString::fromLocal8Bit(positional[2].c_str());
    }
    std::ifstream file(positional[0], std::ios::binary);
    if (!file) return usage("cannot read the script");
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const QString outDir = QString::fromLocal8Bit(positional[1].c_str());
    if (!QDir().mkpath(outDir)) return usage("cannot make the output folder");

    MediaService::prepareEnvironment();
    qtMessageHandler = qInstallMessageHandler(dropOffscreenNotes);
    QApplication application(argc, argv);
    // The game's sound and network module, linked in.
    qingwu::ServiceHub::instance().install(&qingwu::moduleServices());
    GameApp::setUpApplication();
    if (home.isEmpty()) home = QCoreApplication::applicationDirPath();

    bool ok = false;
    {
        WindowTarget target(home, outDir, std::cout);
        ScriptRunner runner(target, seed, std::cout);
        ok = runner.runScript(script);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::cout.flush();
    return ok ? 0 : 1;
}
