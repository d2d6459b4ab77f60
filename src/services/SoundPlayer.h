#pragma once
// One screen's sound player: one sound at a time, WAV, MP3 and WMA through Qt Multimedia, MIDI
// through fluidsynth. Its audio objects are only made when it first has something to play.
#include <QObject>
#include <QString>

class QAudioOutput;
class QAudioSink;
class QMediaPlayer;

namespace qingwu {

class MidiStream;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // Every player starts at this volume.
    static constexpr int kStartVolume = 50;

    // A silent player at the starting volume; nothing is opened yet.
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // True when the computer has an audio output; without one no player may be created at all.
    static bool audioOutputAvailable();

    // Plays a file once from its start, cutting off whatever this player was playing; a missing
    // or unplayable file, or no audio output, leaves the player silent.
    void play(const QString& filePath);
    // Cuts off the current sound.
    void stop();
    // The loudness from 0 (silent, sounds still start) to 100; values outside are clamped.
    void setVolume(int level);
    // The loudness set last, 0 to 100.
    int volume() const { return volume_; }
    // True while a sound is being played.
    bool isPlaying() const;

private:
    void playMedia(const QString& filePath);
    void playMidi(const QString& filePath);
    bool ensureMidiOutput();
    float linearVolume() const { return float(volume_) / 100.0f; }

    int volume_ = kStartVolume;
    // Made on first use, as children of this player.
    QAudioOutput* audioOutput_ = nullptr;
    QMediaPlayer* mediaPlayer_ = nullptr;
    MidiStream* midiStream_ = nullptr;
    QAudioSink* midiSink_ = nullptr;
    bool midiUnavailable_ = false;  // no usable output format or sound font: MIDI stays silent
};

}  // namespace qingwu
