/*
 * Keeps one SoundPlayer per player name, made on first use, and resolves sound paths against the
 * program folder. Stopping, volume and isPlaying on a name without a player make none; volume then
 * reports the start volume.
 */
#include "services/MediaService.h"

#include "media/ProgramPath.h"
#include "services/SoundPlayer.h"

namespace qingwu {

void MediaService::prepareEnvironment() {
    // Takes effect only if called before Qt Multimedia picks its backend.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

MediaService::MediaService(QString programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)) {}

MediaService::~MediaService() {
    // Players are stopped before deletion; each was made with this service as parent, and deleting
    // a child removes it from its parent, so it is not deleted twice.
    stopAll();
    for (auto& [name, player] : players_) delete player;
}

SoundPlayer& MediaService::playerFor(const QString& name) {
    auto it = players_.find(name);
    // Playing or setting a volume makes the player, so a level set before the first sound is kept
    // for it.
    if (it == players_.end()) it = players_.emplace(name, new SoundPlayer(this)).first;
    return *it->second;
}

SoundPlayer* MediaService::findPlayer(const QString& name) const {
    const auto it = players_.find(name);
    return it == players_.end() ? nullptr : it->second;
}

void MediaService::playSound(const QString& player, const QString& relativePath) {
    playerFor(player).play(ProgramPath::resolve(programFolder_, relativePath));
}

void MediaService::setVolume(const QString& player, int level) {
    playerFor(player).setVolume(level);
}

int MediaService::volume(const QString& player) const {
    const SoundPlayer* found = findPlayer(player);
    return found ? found->volume() : SoundPlayer::kStartVolume;
}

void MediaService::stop(const QString& player) {
    // A player that never played has nothing to stop and need not be made.
    if (SoundPlayer* found = findPlayer(player)) found->stop();
}

void MediaService::stopAll() {
    for (auto& [name, player] : players_) player->stop();
}

bool MediaService::isPlaying(const QString& player) const {
    const SoundPlayer* found = findPlayer(player);
    return found && found->isPlaying();
}

}  // namespace qingwu
