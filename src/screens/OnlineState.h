#pragma once
// Whether the computer is online, as the platform's network information reports it. Unknown (no
// backend, or one that cannot tell) counts as offline.
#include <QObject>

namespace qingwu {

class Session;

class OnlineState {
public:
    // True only while the network backend reports the internet as reachable, and never after
    // stayOffline().
    static bool isOnline();
    // Keeps the game offline for good (--offline): the network backend is never loaded, every
    // question is answered "offline", and the pages of the game's site are never asked for.
    static void stayOffline();
    // Keeps the session's online input in step with the network, from the moment the services
    // are loaded (after the first window shows); context ends the following.
    static void follow(Session& session, QObject* context);
};

}  // namespace qingwu
