#include "screens/OnlineState.h"

#include <QNetworkInformation>
#include <QTimer>

#include "session/Session.h"

namespace qingwu {

namespace {

bool offlineForGood = false;

QNetworkInformation* networkInformation() {
    // Loading is tried once; without a backend every question is answered "offline".
    static const bool loaded =
        QNetworkInformation::instance() != nullptr ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

}  // namespace

void OnlineState::stayOffline() { offlineForGood = true; }

bool OnlineState::isOnline() {
    if (offlineForGood) return false;
    const QNetworkInformation* information = networkInformation();
    return information && information->reachability() == QNetworkInformation::Reachability::Online;
}

void OnlineState::follow(Session& session, QObject* context) {
    QTimer::singleShot(0, context, [&session, context] {
        session.setOnline(isOnline());
        if (offlineForGood) return;
        if (QNetworkInformation* information = networkInformation()) {
            QObject::connect(
                information, &QNetworkInformation::reachabilityChanged, context,
                [&session](QNetworkInformation::Reachability reachability) {
                    session.setOnline(reachability == QNetworkInformation::Reachability::Online);
                });
        }
    });
}

}  // namespace qingwu
