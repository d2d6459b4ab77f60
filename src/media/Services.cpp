/*
 * Makes sound wait for a services module that is loaded late. ServiceHub is a process-wide
 * singleton holding the services pointer; loadModule resolves the module's entry function and
 * install publishes the result with `ready`. whenReady runs a callback at once or on the first
 * `ready` after it, once. DeferredSound signs up through whenReady when it is built, holds volumes
 * and queued sounds until attach, hands them to the real output, and from then on forwards every
 * call.
 */
#include "media/Services.h"

#include <QDir>
#include <QLibrary>
#include <QPointer>
#include <cstdio>
#include <map>
#include <vector>

namespace qingwu {

namespace {

// What a module exports: its services, made once.
using ServicesEntry = Services* (*)();
// The exported function loadModule looks up; it must return the module's services.
constexpr const char* kEntryName = "qingwu_services";

class DeferredSound final : public SoundOutput {
public:
    explicit DeferredSound(QString programFolder) : programFolder_(std::move(programFolder)) {
        // guard_ is the connection's context, so the wait ends with this object and the callback
        // never reaches a destroyed output. With services already installed, attach runs here in
        // the constructor.
        ServiceHub::instance().whenReady(&guard_, [this] { attach(); });
    }

    void playSound(const QString& player, const QString& relativePath) override {
        if (real_) return real_->playSound(player, relativePath);
        // Only the newest sound of a player would still be heard when the players arrive.
        dropPending(player);
        pending_.push_back({player, relativePath});
    }
    void setVolume(const QString& player, int level) override {
        if (real_) return real_->setVolume(player, level);
        // Only the last level per player is kept, clamped to 0–100.
        volumes_[player] = qBound(0, level, 100);
    }
    int volume(const QString& player) const override {
        if (real_) return real_->volume(player);
        const auto it = volumes_.find(player);
        // An unset player reports 50, as SoundOutput promises for a player never used.
        return it == volumes_.end() ? 50 : it->second;
    }
    void stop(const QString& player) override {
        if (real_) return real_->stop(player);
        dropPending(player);
    }
    void stopAll() override {
        if (real_) return real_->stopAll();
        pending_.clear();
    }

private:
    struct Pending {
        QString player;
        QString file;
    };

    void dropPending(const QString& player) {
        std::erase_if(pending_, [&](const Pending& p) { return p.player == player; });
    }

    void attach() {
        Services* services = ServiceHub::instance().services();
        // Runs once: without services, or with a real output already made, it does nothing.
        if (!services || real_) return;
        real_ = services->makeSoundOutput(programFolder_);
        // Volumes go first so the queued sounds start at the levels the game set.
        for (const auto& [player, level] : volumes_) real_->setVolume(player, level);
        for (const Pending& p : pending_) real_->playSound(p.player, p.file);
        volumes_.clear();
        pending_.clear();
    }

    QString programFolder_;
    QObject guard_;  // ends the wait for the services with this output
    std::unique_ptr<SoundOutput> real_;
    std::map<QString, int> volumes_;
    std::vector<Pending> pending_;
};

}  // namespace

ServiceHub& ServiceHub::instance() {
    static ServiceHub* hub = new ServiceHub;  // lives as long as the program
    return *hub;
}

void ServiceHub::install(Services* services) {
    services_ = services;
    // Installing nullptr clears the services without signalling anyone.
    if (services_) emit ready();
}

QString ServiceHub::moduleFileName() { return QStringLiteral("libqingwu-services.so"); }

bool ServiceHub::loadModule(const QString& folder) {
    // Services installed before, by a test or an earlier call, count as loaded without opening any
    // file.
    if (services_) return true;
    QLibrary module(QDir(folder).filePath(moduleFileName()));
    // Once opened, the module stays for the rest of the program.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    // resolve opens the library; a missing file or symbol gives null, and errorString then tells
    // why for the message below.
    const auto entry = reinterpret_cast<ServicesEntry>(module.resolve(kEntryName));
    Services* services = entry ? entry() : nullptr;
    if (!services) {
        std::fprintf(stderr, "qingwu: %s: %s; the game stays silent and offline\n",
                     qPrintable(module.fileName()), qPrintable(module.errorString()));
        return false;
    }
    install(services);
    return true;
}

void ServiceHub::whenReady(QObject* context, std::function<void()> then) {
    if (services_) {
        then();
        return;
    }
    // The connection lives in a shared_ptr so the slot can disconnect itself: `then` runs on the
    // first `ready` only, and not at all if context is destroyed first.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &ServiceHub::ready, context, [connection, then = std::move(then)] {
        QObject::disconnect(*connection);
        then();
    });
}

std::unique_ptr<SoundOutput> makeDeferredSoundOutput(const QString& programFolder) {
    return std::make_unique<DeferredSound>(programFolder);
}

}  // namespace qingwu
