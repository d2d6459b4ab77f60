// How the game's windows behave as windows: who owns them, what their frames offer, the keys,
// the message box, the ending's result page and the life of the sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>
#include <QWindow>

#include "TipFile.h"
#include "content/DialogTexts.h"
#include "content/EndingNames.h"
#include "core/Enumerations.h"
#include "core/RandomSource.h"
#include "ending/Evaluation.h"
#include "media/SoundOutput.h"
#include "screens/GameApp.h"
#include "screens/HallView.h"
#include "screens/MessageBox.h"
#include "screens/ScreenView.h"
#include "session/Session.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Remembers what the game asked of its sound, in order.
class RecordingSound : public SoundOutput {
public:
    void playSound(const QString& player, const QString& path) override { calls.push_back("play " + player + " " + path); }
    void setVolume(const QString& player, int level) override { volumes[player] = level; }
    int volume(const QString& player) const override { return volumes.value(player, 50); }
    void stop(const QString& player) override { calls.push_back("stop " + player); }
    void stopAll() override { calls.push_back("stopAll"); }

    bool stopped(const QString& player) const {
        return std::find(calls.begin(), calls.end(), "stop " + player) != calls.end();
    }

    std::vector<QString> calls;
    QMap<QString, int> volumes;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(test::writeTipFile(home_.path(), "tip one\r\n"));
        auto random = std::make_unique<ScriptedRandom>(3);
        random_ = random.get();
        auto sound = std::make_unique<RecordingSound>();
        sound_ = sound.get();
        app_ = std::make_unique<GameApp>(home_.path(), std::move(random), nullptr, std::move(sound));
        app_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        app_->session().clock().setClock({});
    }

    void TearDown() override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScreenView* view(const char* id) const { return app_->view(QString::fromUtf8(id)); }

    void click(const char* screen, const char* caption, int nth = 1) {
        Screen* model = app_->session().windows().find(screen);
        ASSERT_NE(model, nullptr) << screen;
        const int index = model->indexOf(caption, nth);
        ASSERT_GE(index, 0) << caption;
        auto* button = qobject_cast<QAbstractButton*>(view(screen)->controlWidget(index));
        if (button) {
            button->click();
        } else {
            ASSERT_NE(view(screen)->controlAction(index), nullptr) << caption;
            view(screen)->controlAction(index)->trigger();
        }
    }

    // Plays the running life's last month through to its ending's result page, shown; nullptr
    // (and a failure) when the ending does not get there.
    ScreenView* playToRevealedEnding(bool male) {
        app_->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(" 1"));
        random_->queue(0.5);
        random_->queue(0.5);
        click(male ? "Form4" : "Form15", "下个月");
        click(male ? "Form6" : "Form16", "确定", 2);
        if (male) leaveOpportunityEnding();
        ScreenView* ending = view(male ? "Form5" : "Form5g");
        if (!ending) {
            ADD_FAILURE() << "the ending did not open";
            return nullptr;
        }
        app_->tick(7);
        if (ending->shownValues().value("phase") != QStringLiteral("result")) {
            ADD_FAILURE() << "the ending did not reveal its result";
            return nullptr;
        }
        ending->show();
        QCoreApplication::processEvents();
        return ending;
    }

    // The male opportunity ending: "继续" through its pages, whichever shows, then "离开".
    void leaveOpportunityEnding() {
        for (int page = 0; page < 4; ++page) {
            Screen* ending = app_->session().windows().find("jiyujieju");
            ASSERT_NE(ending, nullptr);
            if (ending->control("离开").visible) return click("jiyujieju", "离开");
            for (int nth = 1; nth <= 3; ++nth) {
                if (!ending->control("继续", nth).visible) continue;
                click("jiyujieju", "继续", nth);
                break;
            }
        }
        FAIL() << "the opportunity ending never offered to leave";
    }

    void openMainScreen(bool male) {
        app_->start();
        click("start", "开始游戏");
        click("Form1", "同意");
        click("Form1", male ? "男生" : "女生");
        click(male ? "Form2" : "Form2g", "找工作");
        click(male ? "Form3" : "Form14", "确定");
        if (male) click("nandu", "确定");
    }

    // The window that the window manager keeps this screen's window above.
    QWindow* ownerWindow(const char* id) const {
        ScreenView* v = view(id);
        return v && v->windowHandle() ? v->windowHandle()->transientParent() : nullptr;
    }
    QWindow* window(const char* id) const { return view(id) ? view(id)->windowHandle() : nullptr; }

    // Every open window: its title is its screen's caption, and its frame has a close box
    // exactly when the screen has one.
    void expectFramesMatchScreens() {
        for (Screen* model : app_->session().windows().openScreens()) {
            SCOPED_TRACE(model->id());
            ScreenView* v = app_->view(QString::fromStdString(model->id()));
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->windowTitle(), QString::fromStdString(model->windowCaption()));
            if (v->windowFlags() & Qt::FramelessWindowHint) continue;
            EXPECT_EQ(bool(v->windowFlags() & Qt::WindowCloseButtonHint), model->hasCloseBox());
            const bool main = model == app_->session().windows().mainScreen();
            EXPECT_EQ(bool(v->windowFlags() & Qt::WindowMaximizeButtonHint), main);
        }
    }

    QTemporaryDir home_;
    ScriptedRandom* random_ = nullptr;
    RecordingSound* sound_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::vector<QString> messages_;
};

TEST_F(WindowTest, EveryScreenBelongsToItsOpenerOrTheMainScreen) {
    openMainScreen(true);
    expectFramesMatchScreens();
    // The difficulty choice closes as the game opens: its tip belongs to the main screen.
    ASSERT_NE(window("Form4"), nullptr);
    EXPECT_EQ(ownerWindow("Form4"), nullptr) << "the main screen is a window of its own";
    EXPECT_EQ(ownerWindow("Tip"), window("Form4"));
    app_->closeBox("Tip");

    click("Form4", "出门旅游度假");
    EXPECT_EQ(ownerWindow("Form17"), window("Form4"));
    expectFramesMatchScreens();
    click("Form17", "点击关闭");

    // A venue that closes as it opens a popup leaves the popup to the main screen.
    click("Form4", "人才市场");
    EXPECT_EQ(ownerWindow("Form10"), window("Form4"));
    click("Form10", "应聘", 1);
    ASSERT_NE(view("Form17"), nullptr);
    EXPECT_EQ(view("Form10"), nullptr);
    EXPECT_EQ(ownerWindow("Form17"), window("Form4"));
    click("Form17", "点击关闭");

    // A screen opened from a venue belongs to the venue; when the venue closes first, the
    // screen passes to the main screen.
    click("Form4", "房产中介");
    click("Form13", "购买");
    ASSERT_NE(view("Form9"), nullptr);
    EXPECT_EQ(ownerWindow("Form9"), window("Form13"));
    expectFramesMatchScreens();
    click("Form13", "离开");
    ASSERT_NE(view("Form9"), nullptr);
    EXPECT_TRUE(view("Form9")->isVisible());
    EXPECT_EQ(ownerWindow("Form9"), window("Form4"));

    // The event screen of the month belongs to the main screen, and so does the result popup
    // that replaces it.
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form4", "下个月");
    EXPECT_EQ(ownerWindow("Form6"), window("Form4"));
    expectFramesMatchScreens();
    click("Form6", "确定");
    ASSERT_NE(view("msg"), nullptr);
    EXPECT_EQ(ownerWindow("msg"), window("Form4"));
}

TEST_F(WindowTest, KeysPressTheObviousButtonAndCloseSideWindows) {
    openMainScreen(false);
    // Escape closes the tip like its close box; the main screen stays whatever is pressed.
    QTest::keyClick(view("Tip"), Qt::Key_Escape);
    EXPECT_EQ(view("Tip"), nullptr);
    QTest::keyClick(view("Form15"), Qt::Key_Escape);
    ASSERT_NE(view("Form15"), nullptr);

    // Enter dismisses the status popup.
    click("Form15", "出门旅游度假");
    ASSERT_NE(view("Form17"), nullptr);
    QTest::keyClick(view("Form17"), Qt::Key_Return);
    EXPECT_EQ(view("Form17"), nullptr);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());

    // The event screen has no obvious answer: Enter and Escape leave the choice to the player.
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form15", "下个月");
    ASSERT_NE(view("Form16"), nullptr);
    QTest::keyClick(view("Form16"), Qt::Key_Return);
    QTest::keyClick(view("Form16"), Qt::Key_Escape);
    EXPECT_NE(view("Form16"), nullptr);
    EXPECT_EQ(view("msg"), nullptr);
    click("Form16", "确定");
    ASSERT_NE(view("msg"), nullptr);
    QTest::keyClick(view("msg"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(view("msg"), nullptr);

    // A venue with a close box goes on Escape.
    click("Form15", "人才市场");
    ASSERT_NE(view("Form10g"), nullptr);
    QTest::keyClick(view("Form10g"), Qt::Key_Escape);
    EXPECT_EQ(view("Form10g"), nullptr);
}

// A button that shows the focus ring (it has the keyboard, by a click or by Tab) is pressed by
// Enter and the keypad's Enter as by Space; the event screen opens with no button on the keyboard,
// so that a key pressed before it opened answers nothing.
TEST_F(WindowTest, TheButtonWithTheRingTakesEnterAndTheEventScreenNoKeyFromBefore) {
    struct Case {
        const char* screen;
        const char* caption;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* opens;  // the screen the press opens
        bool dismissed;  // whether it is closed again
    };
    const Case cases[] = {
        {"Form15", "出门旅游度假", Qt::Key_Return, Qt::NoModifier, "Form17", true},
        {"Form15", "阅读专业书籍", Qt::Key_Enter, Qt::KeypadModifier, "Form17", true},
        {"Form15", "回家看望父母", Qt::Key_Space, Qt::NoModifier, "Form17", true},
        {"Form15", "下个月", Qt::Key_Return, Qt::NoModifier, "Form16", false},
    };
    openMainScreen(false);
    click("Tip", "关闭");
    app_->session().currentGame()->overwriteFieldRaw("money", Field(" 600000"));
    app_->refreshAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.key));
        ScreenView* screen = view(c.screen);
        ASSERT_NE(screen, nullptr);
        screen->activateWindow();
        const int index = app_->session().windows().find(c.screen)->indexOf(c.caption);
        auto* button = qobject_cast<QAbstractButton*>(screen->controlWidget(index));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(screen->focusWidget(), button);
        if (c.key == Qt::Key_Space) {
            QTest::keyClick(button, c.key, c.modifiers);
        } else {
            QTest::keyClick(screen, c.key, c.modifiers);
        }
        ASSERT_NE(view(c.opens), nullptr) << "not pressed";
        // The status popup goes with Enter (its default).
        if (c.dismissed) {
            QTest::keyClick(view(c.opens), Qt::Key_Return);
            ASSERT_EQ(view(c.opens), nullptr);
        }
    }
    // The event screen: no button takes the keyboard, nor a key meant for the main screen.
    ScreenView* event = view("Form16");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(event->focusWidget()), nullptr);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(event, key);
    EXPECT_NE(view("Form16"), nullptr);
    EXPECT_EQ(view("msg"), nullptr);
}

// The splash screen's keyboard runs left to right through its buttons, then to the link below
// them, and each stop shows the ring.
TEST_F(WindowTest, TheSplashScreensKeyboardRunsLeftToRightAndShowsTheRing) {
    app_->start();
    ScreenView* splash = view("start");
    ASSERT_NE(splash, nullptr);
    splash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash, 5000));
    // The buttons in reading order: by row (a row's buttons overlap in height), then from the left.
    QList<QAbstractButton*> reading;
    for (QAbstractButton* button : splash->findChildren<QAbstractButton*>())
        if (button->isVisible() && (button->focusPolicy() & Qt::TabFocus)) reading << button;
    std::sort(reading.begin(), reading.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        const QRect ra = a->geometry(), rb = b->geometry();
        if (ra.bottom() < rb.top() || rb.bottom() < ra.top()) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    ASSERT_GE(reading.size(), 3);
    // Tab from the first goes through them all in that order, and back to the first.
    reading.front()->setFocus(Qt::TabFocusReason);
    QList<QAbstractButton*> stops{reading.front()};
    for (qsizetype i = 0; i < reading.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    }
    QList<QAbstractButton*> expected = reading;
    expected << reading.front();
    const auto captions = [](const QList<QAbstractButton*>& buttons) {
        QStringList texts;
        for (const QAbstractButton* button : buttons) texts << (button ? button->text() : QString());
        return texts;
    };
    EXPECT_EQ(captions(stops), captions(expected));
    stops.removeLast();
    for (QAbstractButton* stop : stops) {
        SCOPED_TRACE(stop->text().toStdString());
        splash->setFocus();
        const QImage plain = stop->grab().toImage();
        stop->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(stop->hasFocus());
        EXPECT_NE(stop->grab().toImage(), plain) << "no ring";
    }
}

TEST_F(WindowTest, TheDisclaimerAndTheDifficultyChoiceIgnoreEscape) {
    app_->start();
    click("start", "开始游戏");
    QTest::keyClick(view("Form1"), Qt::Key_Escape);
    ASSERT_NE(view("Form1"), nullptr);
    EXPECT_TRUE(app_->session().programRunning());
    click("Form1", "同意");
    click("Form1", "男生");
    click("Form2", "找工作");
    click("Form3", "确定");
    QTest::keyClick(view("nandu"), Qt::Key_Escape);
    EXPECT_NE(view("nandu"), nullptr);
}

TEST_F(WindowTest, TheMessageBoxIsTheGamesOwnAndBelongsToItsWindow) {
    openMainScreen(true);
    ScreenView* main = view("Form4");
    for (std::optional<Variant> variant : {std::optional<Variant>{}, std::optional<Variant>{Variant::Male},
                                           std::optional<Variant>{Variant::Female}}) {
        GameMessageBox box(QStringLiteral("你的钱不够"), app_->messageBoxWords(), variant, main);
        EXPECT_EQ(box.text(), QStringLiteral("你的钱不够"));
        EXPECT_EQ(box.okButton()->text(), QStringLiteral("确定"));
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        ASSERT_NE(box.windowHandle(), nullptr);
        EXPECT_EQ(box.windowHandle()->transientParent(), main->windowHandle());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    // Enter and Escape both dismiss it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        GameMessageBox box(QStringLiteral("说明"), app_->messageBoxWords(), Variant::Female, main);
        QTimer::singleShot(0, &box, [&box, key] { QTest::keyClick(&box, key); });
        box.exec();
        EXPECT_FALSE(box.isVisible());
    }

    // Without a presenter the game shows its messages in this box, over the screen that asked.
    app_->setMessagePresenter({});
    QString shown;
    QWindow* shownOwner = nullptr;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<GameMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            shown = box->text();
            shownOwner = box->windowHandle()->transientParent();
            box->okButton()->click();
        }
    });
    // Six months of salary are not enough for the dearest house: the refusal is a message.
    click("Form4", "房产中介");
    click("Form13", "购买");
    click("Form9", "购 买", 8);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shownOwner, window("Form9"));
}

TEST_F(WindowTest, TheEndingShowsItsWholeResultWithoutScrolling) {
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        SetUp();
        openMainScreen(male);
        Game& game = *app_->session().currentGame();
        // A full life: money, a car and (female) a partner make long texts.
        game.overwriteFieldRaw("money", Field(" 600000"));
        if (!male) game.overwriteFieldRaw("partner", Field("你的男友是世民"));
        if (male) game.overwriteFieldRaw("car", Field("你有豪华高档车"));
        const char* id = male ? "Form5" : "Form5g";
        ScreenView* ending = playToRevealedEnding(male);
        ASSERT_NE(ending, nullptr);
        EXPECT_GE(ending->width(), 800);
        EXPECT_GE(ending->height(), 600);

        const auto* model = static_cast<const Screen*>(app_->session().windows().find(id));
        const QString text = QString::fromStdString(model->text());
        ASSERT_TRUE(text.contains(QStringLiteral("含金量")));
        auto* page = ending->findChild<QTextBrowser*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->toPlainText(), text);
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the whole evaluation fits";

        // The large score names the score of the text.
        const QString score = ending->shownValues().value("scoreHeadline");
        EXPECT_FALSE(score.isEmpty());
        EXPECT_TRUE(text.contains(score)) << score.toStdString();

        // The share line wraps and shows whole; the copy button puts it on the clipboard.
        QLabel* share = nullptr;
        for (QLabel* label : ending->findChildren<QLabel*>())
            if (label->objectName() == QLatin1String("share")) share = label;
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->text(), ending->shownValues().value("shareLine"));
        EXPECT_TRUE(share->wordWrap());
        EXPECT_GE(share->height(), share->heightForWidth(share->width()));
        EXPECT_TRUE(share->textInteractionFlags() & Qt::TextSelectableByMouse);
        QGuiApplication::clipboard()->clear();
        click(id, "复制");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), share->text());
        TearDown();
    }
}

namespace {

// The longest evaluation the rules can compose for a variant, through the real evaluation: every
// attribute at the band whose sentence is longest (below zero too: a death ends the game with
// its evaluation), the longest job, car, house and partner, the longer marriage and company
// verdicts and the score with the most digits.
GameState longestEnding(Variant variant) {
    GameState state(shippedTables().enumerations, variant);
    using Member = Field GameState::*;
    auto texts = [](auto rows) {
        std::vector<std::string> all;
        for (const auto& row : rows) all.push_back(row.text);
        return all;
    };
    const std::vector<std::string> fiveBands{"-100", "100", "300", "600", "800"};
    const std::vector<std::string> skillBands{"1000", "2500", "3500", "5000"};
    const std::vector<std::pair<Member, std::vector<std::string>>> choices{
        {&GameState::health, fiveBands},
        {&GameState::happiness, fiveBands},
        {&GameState::morality, fiveBands},
        {&GameState::money,
         {"-1000", "10000", "100000", "300000", "1000000", "3000000", "8000000", "30000000", "80000000", "200000000"}},
        {&GameState::ability, skillBands},
        {&GameState::experience, skillBands},
        {&GameState::social, {"100", "300", "600", "800"}},
        {&GameState::jobTitle, texts(std::span<const JobTitle>(shippedTables().enumerations.jobs))},
        {&GameState::car, texts(std::span<const CarKind>(shippedTables().enumerations.cars))},
        {&GameState::house, texts(std::span<const HouseKind>(shippedTables().enumerations.houses))},
        {&GameState::partner, texts(shippedTables().enumerations.partnersOf(variant))},
        {&GameState::loveChance, {"1", "10"}},
        {&GameState::careerChance, {"1", "10"}},
    };
    auto length = [variant](const GameState& s) { return QString::fromStdString(evaluate(shippedTables(), s, variant).resultText).size(); };
    // Two rounds: the company and the marriage depend on money, social standing and partner.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [member, values] : choices) {
            std::string best = state.*member;
            qsizetype bestLength = length(state);
            for (const std::string& value : values) {
                GameState tried = state;
                tried.*member = value;
                if (length(tried) > bestLength) {
                    best = value;
                    bestLength = length(tried);
                }
            }
            state.*member = best;
        }
    }
    return state;
}

}  // namespace

// The longest result text fits the page of the default size without a scroll bar; a larger page
// grows its type and keeps the text a centred column of about 40 characters; the grade's name
// stands beside the score.
TEST_F(WindowTest, TheLongestEndingFitsAndThePageScalesUp) {
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        SetUp();
        openMainScreen(male);
        const Variant variant = male ? Variant::Male : Variant::Female;
        const GameState longest = longestEnding(variant);
        const std::string expected = evaluate(shippedTables(), longest, variant).resultText;
        Game& game = *app_->session().currentGame();
        for (std::string_view field : {"health", "happiness", "morality", "money", "ability", "experience", "social",
                                       "jobTitle", "car", "house", "partner", "aiqing", "shiye"})
            game.overwriteFieldRaw(field, *longest.field(field));
        const char* id = male ? "Form5" : "Form5g";
        ScreenView* ending = playToRevealedEnding(male);
        ASSERT_NE(ending, nullptr);
        ASSERT_EQ(ending->size(), QSize(900, 720));

        // The month's own changes keep every attribute in its band: the text shown is the longest.
        auto* page = ending->findChild<QTextBrowser*>();
        ASSERT_NE(page, nullptr);
        const QString shown = page->toPlainText();
        EXPECT_GE(shown.size(), QString::fromStdString(expected).size() - 4) << shown.toStdString();
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the whole evaluation fits";

        // The grade's name, after the grade picture.
        const Screen* model = app_->session().windows().find(id);
        const QString picture = QString::fromStdString(model->picture());
        const QString code = picture.mid(picture.lastIndexOf('/') + 1).section('.', 0, 0);
        QLabel* grade = ending->findChild<QLabel*>(QStringLiteral("grade"));
        ASSERT_NE(grade, nullptr);
        const std::string name = shippedTables().endingNames.grade(code.toStdString());
        EXPECT_EQ(grade->text(), QStringLiteral("评级：") + QString::fromStdString(name));
        EXPECT_NE(QString::fromStdString(name), code);
        EXPECT_TRUE(grade->isVisible());

        // Maximised: larger type, a centred column of at most about 40 characters.
        const int fontBefore = QFontInfo(page->font()).pixelSize();
        ending->resize(1800, 1000);
        QCoreApplication::processEvents();
        const int font = QFontInfo(page->font()).pixelSize();
        EXPECT_GE(font, fontBefore * 13 / 10);
        const QTextFrameFormat frame = page->document()->rootFrame()->frameFormat();
        const double column = page->viewport()->width() - frame.leftMargin() - frame.rightMargin();
        // About forty characters: a few more only where the text would not fit otherwise.
        EXPECT_LE(column, 46.0 * font);
        EXPECT_GE(column, 36.0 * font);
        EXPECT_DOUBLE_EQ(frame.leftMargin(), frame.rightMargin());
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the larger page still shows it whole";
        TearDown();
    }
}

TEST_F(WindowTest, AWithheldScoreShowsNoNumber) {
    openMainScreen(false);
    Game& game = *app_->session().currentGame();
    game.overwriteFieldRaw("monthsLeft", Field(" 1"));
    game.overwriteFieldRaw("tamperFlag", Field("1"));
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form15", "下个月");
    click("Form16", "确定", 2);
    app_->tick(7);
    EXPECT_EQ(view("Form5g")->shownValues().value("scoreHeadline"), QStringLiteral("无分数"));
}

TEST_F(WindowTest, ASoundStartedAsItsScreenClosesPlaysToItsEnd) {
    openMainScreen(true);
    Game& game = *app_->session().currentGame();
    // The estate agency's goodbye sound plays as the agency closes: it is not cut off.
    click("Form4", "房产中介");
    sound_->calls.clear();
    click("Form13", "离开");
    ASSERT_NE(std::find(sound_->calls.begin(), sound_->calls.end(), "play Form13 sound/button2.mp3"),
              sound_->calls.end());
    EXPECT_FALSE(sound_->stopped("Form13"));
    app_->tick(1);
    EXPECT_FALSE(sound_->stopped("Form13"));

    // The applause starts on the main screen as the ending opens and the main screen closes:
    // nothing cuts it off.
    game.overwriteFieldRaw("monthsLeft", Field(" 1"));
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form4", "下个月");
    click("Form6", "确定", 2);
    sound_->calls.clear();
    leaveOpportunityEnding();
    EXPECT_EQ(view("Form4"), nullptr);
    ASSERT_NE(std::find(sound_->calls.begin(), sound_->calls.end(), "play Form4 sound/zhangsheng.wav"),
              sound_->calls.end());
    EXPECT_FALSE(sound_->stopped("Form4"));
    // Nor does the next action.
    app_->tick(1);
    EXPECT_FALSE(sound_->stopped("Form4"));
    // Leaving the ending silences its own music.
    app_->tick(7);
    click("Form5", "退出游戏");
    EXPECT_TRUE(sound_->stopped("Form5"));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
