#pragma once
// The desktop front end: owns the session and the media, plays each action's report by opening,
// closing and refreshing the screens' views.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <set>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "content/ScreenTexts.h"
#include "core/RandomSource.h"
#include "media/SoundOutput.h"
#include "screens/Style.h"
#include "session/Session.h"

class QFileDialog;
class QWidget;

namespace qingwu {

class NoticeView;
class ScreenView;

class GameApp : public QObject {
    Q_OBJECT
public:
    // The program folder holds pict/, sound/ and the tip file.
    // sound: where the screens' sounds go; by default the players of the services, once loaded.
    GameApp(QString programFolder, std::unique_ptr<RandomSource> random, QObject* parent = nullptr,
            std::unique_ptr<SoundOutput> sound = nullptr);
    ~GameApp() override;

    // The application as the game presents it: its name and the game's font. Called once, after
    // the QApplication is made, by the game and by every tool that shows the game's windows.
    // With QtTexts::AfterFirstPaint Qt's own texts wait for installQtTranslations(), which the game
    // calls once its first window is on the screen: none of them shows before.
    enum class QtTexts { Now, AfterFirstPaint };
    static void setUpApplication(QtTexts qtTexts = QtTexts::Now);
    // Installs Qt's own Simplified Chinese texts (file dialogs, context menus, standard buttons)
    // from `folder`, whatever language the desktop speaks; false, and Qt stays in English, when
    // the folder lacks them.
    static bool installQtTranslations(const QString& folder);
    // The same from the folder where Qt keeps its translations.
    static bool installQtTranslations();
    // The dialog that asks where to save an ending's share card: Qt's own, which speaks the
    // game's language on every desktop, titled and filtered in the screens' words, proposing
    // `proposedPath`. It belongs to `owner`.
    static QFileDialog* makeShareCardDialog(QWidget* owner, const ScreenTexts& texts, const QString& proposedPath);

    // Starts the program: the splash screen opens.
    void start();
    // Player actions forwarded by the views.
    void press(const QString& screenId, int controlIndex);
    // Presses a control by its caption, as the headless driver names it ("应聘 3").
    void pressCaption(const QString& screenId, const QString& caption);
    void slide(const QString& screenId, int position);
    void closeBox(const QString& screenId);
    void tick(int seconds);

    Session& session() { return session_; }
    SoundOutput& media() { return *media_; }
    const QString& programFolder() const { return programFolder_; }
    // The view of an open screen, or nullptr.
    ScreenView* view(const QString& screenId) const;
    // How a modal message box is shown; tests record them instead of waiting on a dialog. An
    // empty presenter: the game's own box.
    void setMessagePresenter(std::function<void(const QString& text)> presenter) {
        presentMessage_ = {};
        if (presenter)
            presentMessage_ = [presenter = std::move(presenter)](const QString& text, ScreenView*) { presenter(text); };
    }
    // The same for a presenter that is also told the window the box belongs to (null: none), like
    // the screenshot tool's, which shows the game's box without waiting on it.
    using MessagePresenter = std::function<void(const QString& text, ScreenView* owner)>;
    void setOwnedMessagePresenter(MessagePresenter presenter) { presentMessage_ = std::move(presenter); }
    // How the share card of an ending is saved when the player asks for it; by default a file
    // dialog proposes a file in the picture folder. Tests and the screenshot tool save it themselves.
    void setShareCardSaver(std::function<void(const QString& screenId)> saver) { saveShareCard_ = std::move(saver); }
    // Where the game's own saving of the share card asks for the file: by default a file dialog
    // that proposes one (an empty answer saves nothing). Tests answer without a dialog.
    // The tests answer a screen's question for a file (a shared life to open, or where to save
    // one) without the dialog: `saving`, and the name proposed; an empty path cancels.
    void setLifeFileChooser(std::function<QString(bool saving, const QString& proposed)> chooser) {
        chooseLifeFile_ = std::move(chooser);
    }
    void setShareCardPathChooser(std::function<QString(const QString& proposed)> chooser) {
        chooseShareCardPath_ = std::move(chooser);
    }
    // The title and the button of the game's message box. When the content itself cannot be read
    // (the one message of that case), Qt's own word for the button and no title.
    ScreenTexts::MessageBox messageBoxWords() const;
    // The notices still up, oldest first.
    std::vector<NoticeView*> notices() const;
    // The share card of the open ending screen screenId; a null image when it is not open.
    QImage shareCard(const QString& screenId) const;
    // Re-reads every view from its model.
    void refreshAll();
    // Raises and activates the screens that keep the main screen disabled, the newest on top.
    void raiseBlockers();
    // Plays what an action on the screen `acting` (empty: the timer or the program) reported.
    // The views play their own actions; the screenshot tool's scripts act on the session as the
    // driver does and hand the reports here.
    void play(const Report& report, const QString& acting = {});
    // Time moves only when a script says so: the one-second timer stops and the session runs on
    // its simulated clock, advanced by tick() or the session's wait(), as in the driver.
    void useScriptedTime();
    // The one-second timer ticks again on the session's clock as it stands, as in the game: a
    // script's windows left alone then live as a player's do.
    void tickEverySecond() { ticker_.start(); }

signals:
    // The program has ended (the last window closed, "不同意", closing the main screen).
    void finished();

private:
    // Opens a screen's view; `owner` null with `awaitMain` set: the view waits, unshown, for the
    // main screen that the same action opens later.
    void openView(const QString& screenId, ScreenView* owner, bool awaitMain);
    void showAwaitingViews();
    void closeView(const QString& screenId);
    void showMessage(const QString& text, ScreenView* owner);
    // Shows a short notice over owner (null: over the middle of the screen); the notices still up
    // move up to make room, and the oldest goes when there are too many.
    void showNotice(const QString& text, ScreenView* owner);
    // Writes the share card to path and says how that went.
    void writeShareCard(const QImage& card, QString path, ScreenView* owner);
    void askWhereToSaveShareCard(const QString& screenId);
    // The window a screen opened by `acting` belongs to: the acting screen when it stays open,
    // else the main screen.
    ScreenView* ownerFor(const QString& screenId, const QString& acting, const std::set<QString>& closing) const;
    ScreenView* mainView() const;

    QString programFolder_;
    std::unique_ptr<RandomSource> random_;
    std::optional<Tables> tables_;  // loaded on the session's first need
    Session session_;
    std::unique_ptr<SoundOutput> media_;
    std::map<QString, ScreenView*> views_;
    MessagePresenter presentMessage_;
    std::function<void(const QString& screenId)> saveShareCard_;
    std::function<QString(const QString& proposed)> chooseShareCardPath_;
    std::function<QString(bool saving, const QString& proposed)> chooseLifeFile_;
    // Asks the player for a life file for a screen (see SeenKind::AskFile), then hands the file
    // chosen to the screen.
    void askForLifeFile(const QString& screenId, const QString& question);
    std::vector<QPointer<NoticeView>> notices_;
    std::set<QString> hidden_;        // hidden screens whose sound may still play
    std::set<QString> closedPlayers_;  // players of the screens closed by the action being played
    std::vector<QString> awaitingMain_;  // opened before the main screen in the same action
    QTimer ticker_;             // the one-second timer of the screens that run one
};

}  // namespace qingwu
