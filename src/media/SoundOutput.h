#pragma once
// What the game asks of its sound: one player per screen, addressed by the screen's identifier.
#include <QString>

namespace qingwu {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays a file ("sound/next.wav") once from its start on a screen's player, cutting off what
    // that player was playing.
    virtual void playSound(const QString& player, const QString& relativePath) = 0;
    // Sets a screen player's volume from 0 (silent) to 100.
    virtual void setVolume(const QString& player, int level) = 0;
    // A screen player's volume, 50 for a player that has never been used.
    virtual int volume(const QString& player) const = 0;
    // Cuts off a screen's sound.
    virtual void stop(const QString& player) = 0;
    // Cuts off every screen's sound.
    virtual void stopAll() = 0;
};

}  // namespace qingwu
