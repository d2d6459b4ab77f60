#pragma once
// What the game takes from the libraries that are slow to load — Qt Multimedia with its audio
// stack and Qt Network with its proxy and Kerberos libraries: the sound players, whether the
// computer is online, and pages of the game's web site. They live in a module of their own,
// opened after the first window is painted, so that the splash appears as fast as a bare window.
// Until they are there the game is silent and offline, and what it asks of them waits.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "media/SoundOutput.h"

namespace qingwu {

class Services {
public:
    virtual ~Services() = default;
    // The sound players of every screen; paths are resolved against programFolder.
    virtual std::unique_ptr<SoundOutput> makeSoundOutput(const QString& programFolder) = 0;
    // Whether the platform's network information reports the internet as reachable.
    virtual bool isOnline() = 0;
    // Calls changed(online) whenever reachability changes, while context lives.
    virtual void followOnline(QObject* context, std::function<void(bool)> changed) = 0;
    // Fetches a page in the background: done(ok, body) is called once, on the object's thread,
    // unless the returned request is destroyed first (which aborts it).
    virtual std::unique_ptr<QObject> fetchPage(const QUrl& url, std::function<void(bool, QByteArray)> done) = 0;
};

// Where the game finds its services, and tells who waits for them that they have come.
class ServiceHub final : public QObject {
    Q_OBJECT
public:
    static ServiceHub& instance();
    // The services, or nullptr while they are not loaded.
    Services* services() const { return services_; }
    // Puts services in place (the module's, or those linked into a test); `ready` follows.
    void install(Services* services);
    // Opens the module beside the executable and installs its services; false (and a line on
    // stderr) when it is missing or broken: the game then goes on silent and offline.
    bool loadModule(const QString& folder);
    // Runs `then` once the services are there: at once when they are, else on `ready`.
    void whenReady(QObject* context, std::function<void()> then);
    // The module's file name.
    static QString moduleFileName();

signals:
    void ready();

private:
    ServiceHub() = default;
    Services* services_ = nullptr;
};

// The sound output of the game: every call goes to the services' players once they are
// loaded; the calls made before wait and are played then, in order.
std::unique_ptr<SoundOutput> makeDeferredSoundOutput(const QString& programFolder);

}  // namespace qingwu
