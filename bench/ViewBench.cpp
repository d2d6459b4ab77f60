// The time to open and first paint each window of the game with a realistic state, and of an
// ordinary action with its popup. Run offscreen on one core:
//   QT_QPA_PLATFORM=offscreen taskset -c 0 build/default/bin/qingwu_view_bench [REPEATS [WINDOW]]
// WINDOW, a word of the first column ("人生档案", "ending", …), times only the windows it names.
// Prints a table: window, state, median milliseconds on the clock and of this thread's processor
// time (the second does not grow when another program shares the core). The goal is 16 ms (a frame) for every line.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Achievement.h"
#include "content/Tables.h"
#include "core/RandomSource.h"
#include "media/Services.h"
#include "record/AchievementBook.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"
#include "record/SaveStore.h"
#include "screens/GameApp.h"
#include "screens/ScreenView.h"
#include "services/NetworkServices.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

int repeats = 15;
std::string only;  // a word of the windows to time; empty for every window

// Whether the lines of a window are timed in this run.
bool wanted(const std::string& window) { return only.empty() || window.find(only) != std::string::npos; }
QtMessageHandler qtMessageHandler = nullptr;

// A program folder of its own, with a tip file so that the tip of the day has something to show.
struct Home {
    QTemporaryDir dir;
    Home() {
        QDir(dir.path()).mkpath(QStringLiteral("游戏帮助"));
        QFile tips(QDir(dir.path()).filePath(QStringLiteral("游戏帮助/TIPOFDAY.TXT")));
        if (tips.open(QIODevice::WriteOnly)) tips.write("tip one\r\ntip two\r\n");
    }
    std::filesystem::path saveFolder() const {
        return *SaveStore::forProgramFolder(dir.path().toStdString()).folder();
    }
};

// The game as a player sees it, in a program folder.
struct Player {
    Home& home;
    std::unique_ptr<GameApp> app;
    explicit Player(Home& h) : home(h) {
        app = std::make_unique<GameApp>(home.dir.path(), std::make_unique<ScriptedRandom>(7));
        app->setMessagePresenter([](const QString&) {});
        app->setShareCardSaver([](const QString&) {});
        app->session().clock().setClock({});
    }
    ~Player() {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool open(const char* screen) const { return app->view(QString::fromUtf8(screen)) != nullptr; }
    // Presses a control of an open screen as its widget would; false when there is none.
    bool press(const char* screen, const char* caption, int nth = 1) {
        Screen* model = app->session().windows().find(screen);
        if (!model) return false;
        const int index = model->indexOf(caption, nth);
        if (index < 0) return false;
        app->press(QString::fromUtf8(screen), index);
        return true;
    }
    // Presses the first of the captions whose widget is shown and enabled.
    bool pressShown(const char* screen, std::initializer_list<const char*> captions) {
        Screen* model = app->session().windows().find(screen);
        ScreenView* view = app->view(QString::fromUtf8(screen));
        if (!model || !view) return false;
        for (const char* caption : captions)
            for (int nth = 1; nth <= 3; ++nth) {
                const int index = model->indexOf(caption, nth);
                QWidget* widget = index < 0 ? nullptr : view->controlWidget(index);
                if (widget && widget->isVisibleTo(view) && widget->isEnabled()) {
                    app->press(QString::fromUtf8(screen), index);
                    return true;
                }
            }
        return false;
    }
    // Closes every window but one, as a player would: its close box, or a button that leaves.
    void closeAllBut(const std::string& kept) {
        for (int round = 0; round < 10; ++round) {
            std::vector<std::string> others;
            for (const Screen* screen : app->session().windows().openScreens())
                if (screen->id() != kept) others.push_back(screen->id());
            if (others.empty()) return;
            for (const std::string& id : others) {
                app->closeBox(QString::fromStdString(id));
                if (app->session().windows().find(id))
                    pressShown(id.c_str(), {"知道了", "点击关闭", "确定", "关闭", "离开", "退出"});
            }
            settle();
        }
    }
    // Whether a control's widget may be pressed now.
    bool canPress(const char* screen, const char* caption) const {
        Screen* model = app->session().windows().find(screen);
        ScreenView* view = app->view(QString::fromUtf8(screen));
        if (!model || !view) return false;
        const int index = model->indexOf(caption, 1);
        if (index < 0 || !view->isEnabled() || !model->enabled()) return false;
        // A menu entry has no widget of its own: the model says whether it may be chosen.
        QWidget* widget = view->controlWidget(index);
        return widget ? widget->isEnabled() : model->controls()[static_cast<std::size_t>(index)].enabled;
    }
    // Up to the male main screen, the tip of the day closed.
    void toMainScreen() {
        app->start();
        press("start", "开始游戏");
        press("Form1", "同意");
        press("Form1", "男生");
        press("Form2", "找工作");
        press("Form3", "确定");
        press("nandu", "确定");
        press("Tip", "关闭");
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

// Watches a window for its first paint.
class PaintWatch final : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// One opening's milliseconds: on the clock, and of the processor's time for this thread, which
// another program on the same core does not lengthen.
struct Timing {
    double wall = 0;
    double processor = 0;
};

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The time from `act` until the window `id` is open and painted; nothing when it did not open.
std::optional<Timing> tryOpen(Player& player, const char* id, const std::function<void()>& act) {
    QElapsedTimer timer;
    timer.start();
    const double processorStart = threadMilliseconds();
    act();
    ScreenView* view = player.app->view(QString::fromUtf8(id));
    if (!view) return std::nullopt;
    PaintWatch watch;
    view->installEventFilter(&watch);
    QCoreApplication::processEvents();
    if (!watch.painted) view->repaint();
    view->removeEventFilter(&watch);
    return Timing{static_cast<double>(timer.nsecsElapsed()) / 1e6, threadMilliseconds() - processorStart};
}

// As tryOpen, for a window that must open.
Timing timeOpen(Player& player, const char* id, const std::function<void()>& act) {
    const std::optional<Timing> time = tryOpen(player, id, act);
    if (!time) {
        std::string open;
        for (const Screen* screen : player.app->session().windows().openScreens())
            open += " " + screen->id() + (screen->id() == "msg" ? "(" + screen->text() + ")" : "");
        std::fprintf(stderr, "the window %s did not open (open:%s)\n", id, open.c_str());
        std::exit(1);
    }
    return *time;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// A text padded to a width of columns, a Chinese character taking two.
std::string padded(const std::string& text, int width) {
    int columns = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) columns += c >= 0xE0 ? 2 : 1;
    return text + std::string(static_cast<std::size_t>(std::max(0, width - columns)), ' ');
}

void print(const std::string& window, const std::string& state, const std::vector<Timing>& times) {
    std::vector<double> wall, processor;
    for (const Timing& time : times) {
        wall.push_back(time.wall);
        processor.push_back(time.processor);
    }
    std::printf("| %s | %s | %7.1f | %7.1f |\n", padded(window, 28).c_str(), padded(state, 30).c_str(),
                median(std::move(wall)), median(std::move(processor)));
    std::fflush(stdout);
}

// A side window of the main screen, opened by its button and closed again, `repeats` times.
void sideWindow(const char* window, const char* caption, const char* id, const std::string& state,
                const std::function<void(Player&)>& prepare = {}) {
    Home home;
    if (prepare) {
        Player setup(home);
        prepare(setup);
    }
    std::unique_ptr<Player> fresh;
    std::vector<Timing> times;
    for (int i = 0; i < repeats; ++i) {
        // A venue visited once may stay shut until next month: then the game starts again.
        if (!fresh || !fresh->canPress("Form4", caption)) {
            fresh.reset();
            fresh = std::make_unique<Player>(home);
            fresh->toMainScreen();
        }
        std::optional<Timing> time = tryOpen(*fresh, id, [&] { fresh->press("Form4", caption); });
        if (!time) {
            // Shut this month (it says so in a box): a new game finds it open.
            fresh = std::make_unique<Player>(home);
            fresh->toMainScreen();
        }
        Player& player = *fresh;
        times.push_back(time ? *time : timeOpen(player, id, [&] { player.press("Form4", caption); }));
        player.app->closeBox(QString::fromUtf8(id));
        for (const char* leave : {"离开", "退出", "关闭"})
            if (player.open(id)) player.press(id, leave);
        Player::settle();
        if (player.open(id)) {
            std::fprintf(stderr, "the window %s did not close\n", id);
            std::exit(1);
        }
    }
    print(window, state, times);
}

// A hall of `count` lives written as the game writes them, over a few years of days.
void writeHall(Home& home, int count) {
    std::filesystem::create_directories(home.saveFolder());
    std::string file = "format=qingwu-lives\tversion=1\n";
    const char* grades[] = {"jj01", "jj02", "jj03", "jj04", "jj05", "jj06", "jj07", "jj08"};
    const char* deaths[] = {"none", "none", "health", "happiness", "morality"};
    const char* difficulties[] = {"现实最难", "理想容易", "梦幻完美", "清贫之家"};
    for (int i = 0; i < count; ++i) {
        const int day = i * 1000 / std::max(count, 1);
        char date[16];
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + day / 336, 1 + day / 28 % 12, 1 + day % 28);
        const int score = (i * 7919) % 20000;
        file += std::string("date=") + date + "\tvariant=" + (i % 3 ? "male" : "female") +
                "\tnandu=" + difficulties[i % 4] + "\tscore=" + std::to_string(score) + "\tgrade=" + grades[i % 8] +
                "\tdeath=" + deaths[i % 5] + "\tmoney=" + std::to_string((i * 104729) % 3000000 - 200000) +
                "\tjob=海外驻华公司高层老总\tpartner=" + (i % 2 ? "你的女友是昭君" : "你还没有女朋友") +
                "\tshown=" + std::to_string(score * 6 / 10) + "\n";
    }
    QFile out(QString::fromStdString((home.saveFolder() / HallOfLives::kFileName).string()));
    if (!out.open(QIODevice::WriteOnly) || out.write(file.data(), static_cast<qint64>(file.size())) != static_cast<qint64>(file.size())) {
        std::fprintf(stderr, "cannot write the hall\n");
        std::exit(1);
    }
}

// A record of 96 months (the start and 95 closed months), as a whole life leaves it.
LifeRecord wholeLife(const Tables& tables) {
    LifeRecord record;
    GameState state(tables.enumerations, Variant::Male);
    state.monthsLeft = " 96";
    record.restartAt(state);
    for (int month = 94; month >= 0; --month) {
        record.noteActivity(month % 2 ? "阅读专业书籍" : "加班或做兼职");
        state.monthsLeft = " " + std::to_string(month);
        state.money = " " + std::to_string(2000 + (95 - month) * 3700 - (month % 7) * 900);
        state.health = " " + std::to_string(50 + month % 40);
        record.closeMonth(state, (95 - month) % 20, "本月平安无事。");
    }
    return record;
}

}  // namespace

// Drops the offscreen platform's notes on what it cannot do (raise a window, size hints).
void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    qtMessageHandler(type, context, message);
}

int main(int argc, char** argv) {
    if (argc > 1) repeats = std::max(1, std::atoi(argv[1]));
    if (argc > 2) only = argv[2];
    // Offscreen on a desktop-sized screen unless told otherwise, as the view tests run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QINGWU_SOURCE_DIR "/tests/view/screen-1920x1080.json");
    qtMessageHandler = qInstallMessageHandler(dropOffscreenNotes);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication application(argc, argv);
    qingwu::ServiceHub::instance().install(&qingwu::moduleServices());
    GameApp::setUpApplication();

    std::printf("| %s | %s | %7s | %7s |\n", padded("window", 28).c_str(), padded("state", 30).c_str(), "ms",
                "cpu ms");
    std::printf("|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(32, '-').c_str(),
                std::string(9, '-').c_str(), std::string(9, '-').c_str());

    if (wanted("main screen")) {  // The main screen, from the difficulty's 确定 (the tip of the day closed behind it).
        std::vector<Timing> times;
        for (int i = 0; i < std::max(3, repeats / 3); ++i) {
            Home home;
            Player player(home);
            player.app->start();
            player.press("start", "开始游戏");
            player.press("Form1", "同意");
            player.press("Form1", "男生");
            player.press("Form2", "找工作");
            player.press("Form3", "确定");
            Player::settle();
            times.push_back(timeOpen(player, "Form4", [&] { player.press("nandu", "确定"); }));
        }
        print("main screen (Form4)", "a new male game", times);
    }

    const struct {
        const char* window;
        const char* caption;
        const char* id;
    } venues[] = {
        {"stock market", "股票市场", "stock"},      {"talent market", "人才市场", "Form10"},
        {"estate agency", "房产中介", "Form13"},     {"car supermarket", "汽车超市", "Form8"},
        {"lottery", "彩票中心", "Form7"},           {"matchmaking", "红娘婚介", "Form11"},
    };
    for (const auto& venue : venues)
        if (wanted(venue.window)) sideWindow(venue.window, venue.caption, venue.id, "a new male game");

    if (wanted("action")) {  // An ordinary action and its popup; a month has hours for a few, then a new game starts.
        Home home;
        std::unique_ptr<Player> player;
        std::vector<Timing> times;
        while (static_cast<int>(times.size()) < repeats) {
            if (!player || !player->canPress("Form4", "阅读专业书籍")) {
                player.reset();
                player = std::make_unique<Player>(home);
                player->toMainScreen();
            }
            const std::optional<Timing> time =
                tryOpen(*player, "Form17", [&] { player->press("Form4", "阅读专业书籍"); });
            if (!time) {
                player.reset();  // out of hours or money this month
                continue;
            }
            times.push_back(*time);
            player->press("Form17", "点击关闭");
            Player::settle();
        }
        print("action + popup (Form17)", "阅读专业书籍", times);
    }

    if (wanted("event")) {  // The month's event.
        Home home;
        Player player(home);
        player.toMainScreen();
        std::vector<Timing> times;
        for (int i = 0; i < repeats; ++i) {
            times.push_back(timeOpen(player, "Form6", [&] { player.press("Form4", "下个月"); }));
            // Whatever the event and its answer bring is closed again.
            player.pressShown("Form6", {"确定", "放弃"});
            player.closeAllBut("Form4");
            if (!player.open("Form4") || !player.canPress("Form4", "下个月")) break;
        }
        print("event screen (Form6)", "next month", times);
    }

    if (wanted("ending")) {  // The ending's two pages: the picture, then the result seven seconds later.
        std::vector<Timing> picture, result;
        for (int i = 0; i < std::max(3, repeats / 3); ++i) {
            Home home;
            Player player(home);
            player.toMainScreen();
            player.app->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(" 1"));
            player.press("Form4", "下个月");
            Player::settle();
            // On through the event and, when the life ends by an opportunity, its story.
            std::optional<Timing> time;
            for (int step = 0; step < 10 && !time; ++step)
                time = tryOpen(player, "Form5", [&] {
                    player.pressShown("Form6", {"确定"}) || player.pressShown("jiyujieju", {"离开", "继续"});
                });
            if (!time) {
                std::fprintf(stderr, "the ending did not open\n");
                return 1;
            }
            picture.push_back(*time);
            result.push_back(timeOpen(player, "Form5", [&] { player.app->tick(7); }));
        }
        print("ending (Form5)", "first page, the picture", picture);
        print("ending (Form5)", "second page, the result", result);
    }

    if (wanted("life")) {  // The life chart and the diary of a whole life.
        Home home;
        Player player(home);
        player.toMainScreen();
        Game& game = *player.app->session().currentGame();
        const SaveStore store = SaveStore::forProgramFolder(home.dir.path().toStdString());
        const LifeRecord record = wholeLife(player.app->session().tables());
        if (!store.save(player.app->session().tables().enumerations, game.state(), game.variant(), &record) ||
            !game.load(store, 0).result.loaded()) {
            std::fprintf(stderr, "cannot install the life record\n");
            return 1;
        }
        std::vector<Timing> chart, diary;
        for (int i = 0; i < repeats; ++i) {
            chart.push_back(timeOpen(player, "life", [&] { player.press("Form4", "人生轨迹"); }));
            diary.push_back(timeOpen(player, "life", [&] { player.press("life", "人生日记"); }));
            player.press("life", "关闭");
            Player::settle();
        }
        const std::string state = std::to_string(record.entries().size()) + " months";
        print("life chart (life)", state, chart);
        print("life diary (life)", state, diary);
    }

    for (int lives : {10, 1000, 10000})
        if (wanted("人生档案")) sideWindow("人生档案 (lives)", "人生档案", "lives", std::to_string(lives) + " lives",
                   [lives](Player& setup) { writeHall(setup.home, lives); });
    if (wanted("人生档案")) {  // The first opening of a run reads the file; then a page down, and up.
        Home home;
        writeHall(home, 10000);
        std::vector<Timing> first, page;
        for (int i = 0; i < std::max(3, repeats / 3); ++i) {
            Player player(home);
            // As the game does after its first paint.
            player.app->session().prefetchHall();
            player.toMainScreen();
            first.push_back(timeOpen(player, "lives", [&] { player.press("Form4", "人生档案"); }));
            auto* table = player.app->view(QStringLiteral("lives"))->findChild<QTableView*>();
            for (int step = 0; step < 6 && table; ++step) {
                QElapsedTimer timer;
                timer.start();
                const double processorStart = threadMilliseconds();
                table->verticalScrollBar()->triggerAction(step < 3 ? QAbstractSlider::SliderPageStepAdd
                                                                    : QAbstractSlider::SliderPageStepSub);
                table->viewport()->repaint();
                page.push_back({static_cast<double>(timer.nsecsElapsed()) / 1e6, threadMilliseconds() - processorStart});
            }
        }
        std::vector<Timing> reading;
        for (int i = 0; i < repeats; ++i) {
            QElapsedTimer timer;
            timer.start();
            const double processorStart = threadMilliseconds();
            const SaveStore store = SaveStore::forProgramFolder(home.dir.path().toStdString());
            const HallOfLives hall = HallOfLives::open(store.folder(), store.elsewhere());
            if (hall.lives().size() != 10000) std::exit(1);
            reading.push_back({static_cast<double>(timer.nsecsElapsed()) / 1e6, threadMilliseconds() - processorStart});
        }
        print("人生档案 (lives)", "10000 lives, the file read", reading);
        print("人生档案 (lives)", "10000 lives, first opening", first);
        print("人生档案 (lives)", "10000 lives, a page down/up", page);
    }

    if (wanted("我的成就")) sideWindow("我的成就 (achievements)", "我的成就", "achievements", "none earned");
    if (wanted("我的成就")) sideWindow("我的成就 (achievements)", "我的成就", "achievements", "all earned", [](Player& setup) {
        const Tables& tables = setup.app->session().tables();
        std::vector<EarnedAchievement> all;
        for (const Achievement& achievement : tables.achievements.list)
            all.push_back({achievement.id, "2026-01-02", Variant::Male, "25岁，国内中小公司基层员工"});
        AchievementBook book = AchievementBook::open(tables.achievements, setup.home.saveFolder());
        if (!book.earn(setup.home.saveFolder(), all)) {
            std::fprintf(stderr, "cannot earn the achievements\n");
            std::exit(1);
        }
    });
    return 0;
}
