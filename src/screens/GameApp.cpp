#include "screens/GameApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>
#include <chrono>

#include "content/ContentError.h"
#include "content/DialogTexts.h"
#include "content/GameWindowTexts.h"
#include "content/Look.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/StartTexts.h"
#include "media/Services.h"
#include "content/Tables.h"
#include "screens/ChineseFileDetails.h"
#include "screens/MessageBox.h"
#include "screens/NoticeView.h"
#include "session/AchievementKeeper.h"
#include "screens/ScreenView.h"
#include "screens/ShareCard.h"
#include "content/SharedLifeTexts.h"
#include "screens/ViewFactory.h"
#include "session/EndingScreen.h"

namespace qingwu {

namespace {

style::Palettes palettesOf(const Look& look) {
    return {style::Palette(look.colours[0]), style::Palette(look.colours[1])};
}

}  // namespace

GameApp::GameApp(QString programFolder, std::unique_ptr<RandomSource> random, QObject* parent,
                 std::unique_ptr<SoundOutput> sound)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      random_(std::move(random)),
      // The content is read when the game first needs it, after the first window is painted.
      session_(
          Tables::loadEmbeddedStart(),
          [this]() -> const Tables& {
              if (!tables_) tables_.emplace(Tables::loadEmbedded());
              return *tables_;
          },
          *random_, programFolder_.toStdString()),
      media_(sound ? std::move(sound) : makeDeferredSoundOutput(programFolder_)) {
    // Every view wears the content's colours, read before the first window.
    style::usePalettes(palettesOf(Tables::loadEmbeddedLook()));
    // The ending's reveal is measured on a monotonic clock, right across midnight.
    session_.clock().setClock([] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] { tick(1); });
    ticker_.start();
}

void GameApp::setUpApplication(QtTexts qtTexts) {
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    // The game speaks Chinese only, so Qt's own words do too, and dates and sizes in its dialogs
    // read as a Chinese desktop writes them. Before any of Qt's words shows: nothing to
    // re-translate.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (qtTexts == QtTexts::Now) installQtTranslations();
}

bool GameApp::installQtTranslations() {
    return installQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool GameApp::installQtTranslations(const QString& folder) {
    // By its exact name: a lookup by locale would try a dozen names first, and follow LANG.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

QFileDialog* GameApp::makeShareCardDialog(QWidget* owner, const ScreenTexts& texts, const QString& proposedPath) {
    auto* dialog = new QFileDialog(owner, qs(texts.ending.saveCard), proposedPath, qs(texts.shareCard.filter));
    // A desktop's native dialog would ignore Qt's translations and look different on every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->setProxyModel(new ChineseFileDetails(dialog));
    return dialog;
}

GameApp::~GameApp() {
    for (auto& [id, view] : views_) delete view;
    views_.clear();
    for (const QPointer<NoticeView>& notice : notices_) delete notice.data();
}

void GameApp::start() { play(session_.start()); }

void GameApp::press(const QString& screenId, int controlIndex) {
    play(session_.pressAt(screenId.toStdString(), controlIndex), screenId);
}

void GameApp::pressCaption(const QString& screenId, const QString& caption) {
    play(session_.press(screenId.toStdString(), caption.toStdString()), screenId);
}

void GameApp::slide(const QString& screenId, int position) {
    play(session_.slide(screenId.toStdString(), position), screenId);
}

void GameApp::closeBox(const QString& screenId) { play(session_.closeBox(screenId.toStdString()), screenId); }

void GameApp::tick(int seconds) { play(session_.wait(seconds)); }

void GameApp::useScriptedTime() {
    ticker_.stop();
    session_.clock().setClock({});
}

ScreenView* GameApp::view(const QString& screenId) const {
    auto it = views_.find(screenId);
    return it == views_.end() ? nullptr : it->second;
}

void GameApp::refreshAll() {
    for (auto& [id, view] : views_)
        if (Screen* model = session_.windows().find(id.toStdString())) view->refreshFrom(*model);
}

ScreenView* GameApp::mainView() const {
    const Screen* main = session_.windows().mainScreen();
    return main ? view(QString::fromStdString(main->id())) : nullptr;
}

ScreenView* GameApp::ownerFor(const QString& screenId, const QString& acting, const std::set<QString>& closing) const {
    for (ScreenView* candidate : {acting.isEmpty() ? nullptr : view(acting), mainView()})
        if (candidate && candidate->screenId() != screenId && !closing.count(candidate->screenId())) return candidate;
    return nullptr;
}

void GameApp::raiseBlockers() {
    if (!session_.windows().mainScreenBlocked()) return;
    ScreenView* newest = nullptr;
    for (Screen* screen : session_.windows().openScreens()) {
        if (!session_.windows().blockers().count(screen->id())) continue;
        if (ScreenView* v = view(QString::fromStdString(screen->id()))) {
            v->raise();
            newest = v;
        }
    }
    if (newest) newest->activateWindow();
}

void GameApp::showMessage(const QString& text, ScreenView* owner) {
    // Bring the screens up to date first, so the box appears over what it talks about.
    refreshAll();
    if (presentMessage_) {
        presentMessage_(text, owner);
        return;
    }
    std::optional<Variant> variant;
    if (session_.game()) variant = session_.running().variant();
    GameMessageBox::show(text, messageBoxWords(), variant, owner);
}

ScreenTexts::MessageBox GameApp::messageBoxWords() const {
    try {
        return session_.tables().screens.messageBox;
    } catch (const ContentError&) {
        return {{}, QCoreApplication::translate("QPlatformTheme", "OK").toStdString()};
    }
}

std::vector<NoticeView*> GameApp::notices() const {
    std::vector<NoticeView*> shown;
    for (const QPointer<NoticeView>& notice : notices_)
        if (notice && notice->isVisible()) shown.push_back(notice);
    return shown;
}

void GameApp::showNotice(const QString& text, ScreenView* owner) {
    // A notice in a row with others stacks above them; more than three at once is a flood, and
    // the oldest gives way.
    constexpr std::size_t kMostShown = 3;
    constexpr int kGap = 8;
    std::erase_if(notices_, [](const QPointer<NoticeView>& notice) { return !notice || !notice->isVisible(); });
    while (notices_.size() >= kMostShown) {
        notices_.front()->close();
        notices_.erase(notices_.begin());
    }
    std::optional<Variant> variant;
    if (session_.game()) variant = session_.running().variant();
    notices_.emplace_back(new NoticeView(text, variant, owner));
    int lift = 0;
    for (auto it = notices_.rbegin(); it != notices_.rend(); ++it) {
        (*it)->showAt(lift);
        lift += (*it)->height() + kGap;
    }
}

void GameApp::play(const Report& report, const QString& acting) {
    // The screens this action closes: a screen opened by one of them belongs to the main screen.
    std::set<QString> closing;
    std::set<QString> sounded;
    const Screen* mainModel = session_.windows().mainScreen();
    const QString mainId = mainModel ? QString::fromStdString(mainModel->id()) : QString();
    bool mainOpens = false;
    for (const Seen& seen : report) {
        if (seen.kind == SeenKind::Close) closing.insert(QString::fromStdString(seen.screen));
        if (seen.kind == SeenKind::Sound) sounded.insert(QString::fromStdString(seen.screen));
        if (seen.kind == SeenKind::Open && QString::fromStdString(seen.screen) == mainId) mainOpens = true;
    }
    bool ended = false;
    bool opened = false;
    std::vector<QString> notices;
    std::optional<std::pair<QString, QString>> asked;  // a screen's question for a file
    for (const Seen& seen : report) {
        const QString screen = QString::fromStdString(seen.screen);
        const QString text = QString::fromStdString(seen.text);
        switch (seen.kind) {
            case SeenKind::Open: {
                ScreenView* owner = ownerFor(screen, acting, closing);
                // The tip opens just before the main screen it belongs to.
                openView(screen, owner, !owner && mainOpens && screen != mainId && !closing.count(mainId));
                if (screen == mainId) showAwaitingViews();
                opened = true;
                break;
            }
            case SeenKind::Close: closeView(screen); break;
            case SeenKind::Enable:
            case SeenKind::Disable:
                if (ScreenView* v = view(screen)) v->setScreenEnabled(seen.kind == SeenKind::Enable);
                break;
            case SeenKind::Message:
                showAwaitingViews();
                showMessage(text, ownerFor({}, acting, closing));
                break;
            case SeenKind::Notice: notices.push_back(text); break;
            case SeenKind::Sound: media_->playSound(screen, text); break;
            case SeenKind::Volume: media_->setVolume(screen, text.toInt()); break;
            case SeenKind::Browse: QDesktopServices::openUrl(QUrl(text)); break;
            case SeenKind::Page:
                if (ScreenView* v = view(screen)) v->loadPage(text);
                break;
            case SeenKind::Copy:
                if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
                break;
            case SeenKind::ShareCard:
                // The card shows the ending as it stands.
                showAwaitingViews();
                refreshAll();
                if (saveShareCard_)
                    saveShareCard_(screen);
                else
                    askWhereToSaveShareCard(screen);
                break;
            case SeenKind::Exit: ended = true; break;
            case SeenKind::AskFile: asked.emplace(screen, text); break;
            case SeenKind::Text:
            case SeenKind::Caption:
            case SeenKind::Picture:
            case SeenKind::Reveal:
            case SeenKind::Error: break;
        }
    }
    showAwaitingViews();
    // A closed screen falls silent, and so does a hidden one once its screen is gone; but a sound
    // that this very action started plays to its end (the ending's applause on the main screen,
    // which closes as the ending opens).
    for (const QString& player : closedPlayers_)
        if (!session_.windows().alive(player.toStdString()) && !sounded.count(player)) media_->stop(player);
    closedPlayers_.clear();
    for (auto it = hidden_.begin(); it != hidden_.end();) {
        if (session_.windows().alive(it->toStdString())) {
            ++it;
        } else {
            if (!sounded.count(*it)) media_->stop(*it);
            it = hidden_.erase(it);
        }
    }
    refreshAll();
    if (opened && !ended) {
        // The main screen is the backdrop of the game: every other window floats above it, in
        // the order the windows opened.
        ScreenView* main = mainView();
        for (Screen* screen : session_.windows().openScreens())
            if (ScreenView* v = view(QString::fromStdString(screen->id())); v && v != main) v->raise();
    }
    // The notices come once the windows stand where the action left them, over the main screen
    // (or the window acting when there is none); a program that has ended shows none.
    if (!ended)
        for (const QString& text : notices) {
            ScreenView* main = mainView();
            showNotice(text, main && main->isVisible() ? main : ownerFor({}, acting, closing));
        }
    // The question for a file comes once the windows stand where the action left them; its
    // answer is an action of its own.
    if (asked && !ended) askForLifeFile(asked->first, asked->second);
    if (ended) {
        for (auto& [id, view] : views_) view->deleteLater();
        views_.clear();
        media_->stopAll();
        emit finished();
    }
}

QImage GameApp::shareCard(const QString& screenId) const {
    const auto* ending = dynamic_cast<const EndingScreen*>(session_.windows().find(screenId.toStdString()));
    if (!ending) return {};
    const GameState* game = session_.game();
    return renderShareCard(session_.tables(), *ending, session_.lifeRecord(), ending->variant(), programFolder_,
                           game ? QString::fromStdString(game->difficulty) : QString(), thisLifesAchievements(session_));
}

void GameApp::askWhereToSaveShareCard(const QString& screenId) {
    const QImage card = shareCard(screenId);
    if (card.isNull()) return;
    ScreenView* owner = view(screenId);
    const ScreenTexts& texts = session_.tables().screens;
    const QString proposed = proposedShareCardPath(texts.shareCard, QDateTime::currentDateTime());
    if (chooseShareCardPath_) {
        writeShareCard(card, chooseShareCardPath_(proposed), owner);
        return;
    }
    // The dialog goes with its owner should the owner close while it is open.
    QPointer<QFileDialog> dialog = makeShareCardDialog(owner, texts, proposed);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) return;
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    writeShareCard(card, path, owner);
}

void GameApp::askForLifeFile(const QString& screenId, const QString& question) {
    const bool saving = question.startsWith(QStringLiteral("save "));
    const QString proposed = saving ? question.mid(5) : QString();
    QString path;
    if (chooseLifeFile_) {
        path = chooseLifeFile_(saving, proposed);
    } else {
        const SharedLifeTexts& texts = session_.tables().screens.sharedLife;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The dialog goes with its owner should the owner close while it is open.
        QPointer<QFileDialog> dialog = new QFileDialog(
            view(screenId), qs(saving ? texts.exportLife : texts.caption),
            saving ? QDir(folder).filePath(proposed) : folder, qs(texts.filter));
        // A desktop's native dialog would ignore Qt's translations and look different on every desktop.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (saving) dialog->setDefaultSuffix(QStringLiteral("txt"));
        dialog->setProxyModel(new ChineseFileDetails(dialog));
        const bool accepted = dialog->exec() == QDialog::Accepted;
        if (!dialog) return;
        if (accepted) path = dialog->selectedFiles().value(0);
        delete dialog;
    }
    if (path.isEmpty()) return;
    play(session_.chooseFile(screenId.toStdString(), std::filesystem::path(path.toStdString())), screenId);
}

void GameApp::writeShareCard(const QImage& card, QString path, ScreenView* owner) {
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    if (!saveShareCard(card, path)) {
        showMessage(qs(session_.tables().messages.shareCardFailed.fill({QDir::toNativeSeparators(path).toStdString()})),
                    owner);
        return;
    }
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    showNotice(qs(session_.tables().messages.shareCardNotice.fill({shown})), owner);
}

void GameApp::openView(const QString& screenId, ScreenView* owner, bool awaitMain) {
    Screen* model = session_.windows().find(screenId.toStdString());
    if (!model) return;
    ScreenView* existing = view(screenId);
    if (!existing) {
        existing = ViewFactory::create(*this, *model);
        if (!existing) return;
        views_[screenId] = existing;
        // A screen opened while it is disabled (the main screen behind a blocker) opens disabled.
        existing->setScreenEnabled(model->enabled());
        if (awaitMain) {
            existing->refreshFrom(*model);
            awaitingMain_.push_back(screenId);
            return;
        }
        existing->setOwner(owner);
    }
    existing->refreshFrom(*model);
    existing->showScreen();
}

void GameApp::showAwaitingViews() {
    if (awaitingMain_.empty()) return;
    const std::vector<QString> awaiting = std::exchange(awaitingMain_, {});
    ScreenView* main = mainView();
    for (const QString& id : awaiting) {
        ScreenView* v = view(id);
        Screen* model = session_.windows().find(id.toStdString());
        if (!v || !model) continue;
        v->setOwner(main);
        v->refreshFrom(*model);
        v->showScreen();
    }
}

void GameApp::closeView(const QString& screenId) {
    auto it = views_.find(screenId);
    if (it == views_.end()) return;
    ScreenView* closing = it->second;
    views_.erase(it);
    // A hidden screen lives on, and so may its sound.
    if (session_.windows().alive(screenId.toStdString()))
        hidden_.insert(screenId);
    else
        closedPlayers_.insert(screenId);
    // Windows that belonged to the closing one now belong to the main screen.
    ScreenView* main = mainView();
    for (auto& [id, other] : views_)
        if (other->owner() == closing) other->setOwner(main);
    closing->detach();
    closing->hide();
    closing->deleteLater();
}

}  // namespace qingwu
