/*
 * Answers whether the game is online from a process-wide offline switch and the loaded services,
 * and keeps a session's online flag in step with them. Once stayOffline has set the switch,
 * isOnline and follow answer offline without touching the services.
 */
#include "screens/OnlineState.h"

#include <QTimer>

#include "media/Services.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// Set by stayOffline and never cleared, so it holds for the rest of the process.
bool offlineForGood = false;

}  // namespace

void OnlineState::stayOffline() { offlineForGood = true; }

bool OnlineState::isOnline() {
    if (offlineForGood) return false;
    Services* services = ServiceHub::instance().services();
    return services && services->isOnline();
}

void OnlineState::follow(Session& session, QObject* context) {
    if (offlineForGood) {
        session.setOnline(false);
        return;
    }
    // The network information comes with the services, after the first window shows.
    ServiceHub::instance().whenReady(context, [&session, context] {
        Services* services = ServiceHub::instance().services();
        session.setOnline(services->isOnline());
        services->followOnline(context, [&session](bool online) { session.setOnline(online); });
    });
}

}  // namespace qingwu
