#pragma once
// The sound players of all screens, one per screen identifier, made when a screen first uses its
// player. Costs nothing until the first sound plays.
#include <QObject>
#include <QString>
#include <map>

#include "media/SoundOutput.h"

namespace qingwu {

class SoundPlayer;

class MediaService : public QObject, public SoundOutput {
    Q_OBJECT
public:
    // Selects Qt Multimedia's FFmpeg backend (the only one that plays WMA); main() must call this
    // first, before the QApplication exists.
    static void prepareEnvironment();

    // Sound paths are resolved against programFolder.
    explicit MediaService(QString programFolder, QObject* parent = nullptr);
    ~MediaService() override;

    // Plays a file ("sound/next.wav") once from its start on a screen's player, cutting off what
    // that player was playing; silent when the file is missing or there is no audio output.
    void playSound(const QString& player, const QString& relativePath) override;
    // Sets a screen player's volume from 0 (silent) to 100; every player starts at 50.
    void setVolume(const QString& player, int level) override;
    // A screen player's volume, 50 for a player that has never been used.
    int volume(const QString& player) const override;
    // Cuts off a screen's sound, for when the screen closes.
    void stop(const QString& player) override;
    // Cuts off every screen's sound.
    void stopAll() override;
    // True while a screen's player is sounding (never without an audio output).
    bool isPlaying(const QString& player) const;
    // The folder sound paths are resolved against.
    const QString& programFolder() const { return programFolder_; }

private:
    SoundPlayer& playerFor(const QString& name);
    SoundPlayer* findPlayer(const QString& name) const;

    QString programFolder_;
    std::map<QString, SoundPlayer*> players_;  // children of this service
};

}  // namespace qingwu
