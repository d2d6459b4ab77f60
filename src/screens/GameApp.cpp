#include "screens/GameApp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <chrono>

#include "screens/ScreenView.h"
#include "screens/ViewFactory.h"

namespace qingwu {

GameApp::GameApp(QString programFolder, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      random_(std::move(random)),
      session_(*random_, programFolder_.toStdString()),
      media_(programFolder_) {
    // The ending's reveal is measured on a monotonic clock, right across midnight.
    session_.setClock([] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] { tick(1); });
    ticker_.start();
}

GameApp::~GameApp() {
    for (auto& [id, view] : views_) delete view;
    views_.clear();
}

void GameApp::start() { play(session_.start()); }

void GameApp::press(const QString& screenId, int controlIndex) {
    play(session_.pressAt(screenId.toStdString(), controlIndex));
}

void GameApp::pressCaption(const QString& screenId, const QString& caption) {
    play(session_.press(screenId.toStdString(), caption.toStdString()));
}

void GameApp::slide(const QString& screenId, int position) { play(session_.slide(screenId.toStdString(), position)); }

void GameApp::closeBox(const QString& screenId) { play(session_.closeBox(screenId.toStdString())); }

void GameApp::tick(int seconds) { play(session_.wait(seconds)); }

ScreenView* GameApp::view(const QString& screenId) const {
    auto it = views_.find(screenId);
    return it == views_.end() ? nullptr : it->second;
}

void GameApp::refreshAll() {
    for (auto& [id, view] : views_)
        if (Screen* model = session_.find(id.toStdString())) view->refreshFrom(*model);
}

void GameApp::play(const Report& report) {
    bool ended = false;
    bool opened = false;
    for (const Seen& seen : report) {
        const QString screen = QString::fromStdString(seen.screen);
        const QString text = QString::fromStdString(seen.text);
        switch (seen.kind) {
            case SeenKind::Open:
                openView(screen);
                opened = true;
                break;
            case SeenKind::Close: closeView(screen); break;
            case SeenKind::Enable:
            case SeenKind::Disable:
                if (ScreenView* v = view(screen)) v->setScreenEnabled(seen.kind == SeenKind::Enable);
                break;
            case SeenKind::Message: {
                // Bring the screens up to date first, so the box appears over what it talks about.
                refreshAll();
                if (presentMessage_) {
                    presentMessage_(text);
                } else {
                    QMessageBox box(QMessageBox::Information, QStringLiteral("青梧志"), text, QMessageBox::Ok);
                    box.exec();
                }
                break;
            }
            case SeenKind::Sound: media_.playSound(screen, text); break;
            case SeenKind::Volume: media_.setVolume(screen, text.toInt()); break;
            case SeenKind::Browse: QDesktopServices::openUrl(QUrl(text)); break;
            case SeenKind::Page:
                if (ScreenView* v = view(screen)) v->loadPage(text);
                break;
            case SeenKind::Exit: ended = true; break;
            case SeenKind::Text:
            case SeenKind::Caption:
            case SeenKind::Picture:
            case SeenKind::Reveal:
            case SeenKind::Error: break;
        }
    }
    for (auto it = hidden_.begin(); it != hidden_.end();) {
        if (session_.alive(it->toStdString())) {
            ++it;
        } else {
            media_.stop(*it);
            it = hidden_.erase(it);
        }
    }
    refreshAll();
    if (opened && !ended) {
        // The main screen is the backdrop of the game: every other window floats above it, in
        // the order the windows opened.
        for (Screen* screen : session_.openScreens()) {
            const QString id = QString::fromStdString(screen->id());
            if (id == QLatin1String("Form4") || id == QLatin1String("Form15")) continue;
            if (ScreenView* v = view(id)) v->raise();
        }
    }
    if (ended) {
        for (auto& [id, view] : views_) view->deleteLater();
        views_.clear();
        media_.stopAll();
        emit finished();
    }
}

void GameApp::openView(const QString& screenId) {
    Screen* model = session_.find(screenId.toStdString());
    if (!model) return;
    ScreenView* existing = view(screenId);
    if (!existing) {
        existing = ViewFactory::create(*this, *model);
        if (!existing) return;
        views_[screenId] = existing;
    }
    existing->refreshFrom(*model);
    existing->showScreen();
}

void GameApp::closeView(const QString& screenId) {
    auto it = views_.find(screenId);
    if (it == views_.end()) return;
    ScreenView* closing = it->second;
    views_.erase(it);
    // A hidden screen lives on, and so does its sound; a closed one falls silent. The main
    // screen's sounds are short and the last of them, the ending's applause, outlives it.
    if (session_.alive(screenId.toStdString()) || screenId == QLatin1String("Form4") ||
        screenId == QLatin1String("Form15"))
        hidden_.insert(screenId);
    else
        media_.stop(screenId);
    closing->detach();
    closing->hide();
    closing->deleteLater();
}

}  // namespace qingwu
