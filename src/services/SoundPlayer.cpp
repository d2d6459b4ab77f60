#include "services/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

#include "services/MidiStream.h"

namespace qingwu {

namespace {

// Standard MIDI files start with this chunk, whatever their extension says.
bool looksLikeMidi(const QString& filePath) {
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "MThd";
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
    stop();
    // The sink reads from the stream and the media player writes into the output: the users go
    // first, before Qt's child clean-up could destroy them in the wrong order.
    delete midiSink_;
    delete midiStream_;
    delete mediaPlayer_;
    delete audioOutput_;
}

bool SoundPlayer::audioOutputAvailable() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void SoundPlayer::play(const QString& filePath) {
    stop();
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable()) return;
    // Qt's FFmpeg backend crashes without an output device, so nothing is made without one.
    if (!audioOutputAvailable()) return;
    if (looksLikeMidi(filePath)) {
        playMidi(info.absoluteFilePath());
    } else {
        playMedia(info.absoluteFilePath());
    }
}

void SoundPlayer::playMedia(const QString& filePath) {
    if (!mediaPlayer_) {
        audioOutput_ = new QAudioOutput(this);
        audioOutput_->setVolume(linearVolume());
        mediaPlayer_ = new QMediaPlayer(this);
        mediaPlayer_->setAudioOutput(audioOutput_);
    }
    // Loading the source afresh is the sure way back to the start, even for the same file; the
    // sound effects are small.
    mediaPlayer_->setSource(QUrl());
    mediaPlayer_->setSource(QUrl::fromLocalFile(filePath));
    mediaPlayer_->play();
}

bool SoundPlayer::ensureMidiOutput() {
    if (midiSink_) return true;
    if (midiUnavailable_) return false;
    midiUnavailable_ = true;

    const QString soundFont = MidiStream::findSoundFont();
    if (soundFont.isEmpty()) return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;

    // fluidsynth renders 16-bit stereo at any usual rate; the device's own rate spares resampling.
    QAudioFormat format;
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    bool supported = false;
    for (int rate : {device.preferredFormat().sampleRate(), 48000, 44100}) {
        if (rate < 8000 || rate > 96000) continue;
        format.setSampleRate(rate);
        if (device.isFormatSupported(format)) {
            supported = true;
            break;
        }
    }
    if (!supported) return false;

    midiStream_ = new MidiStream(soundFont, format.sampleRate(), this);
    midiSink_ = new QAudioSink(device, format, this);
    midiSink_->setVolume(linearVolume());
    // The stream runs dry when the song is over; the sink is then stopped so it stops polling.
    connect(midiSink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState && midiStream_->finished()) midiSink_->stop();
    });
    midiUnavailable_ = false;
    return true;
}

void SoundPlayer::playMidi(const QString& filePath) {
    if (!ensureMidiOutput()) return;
    if (!midiStream_->start(filePath)) return;
    midiSink_->start(midiStream_);
}

void SoundPlayer::stop() {
    if (mediaPlayer_) mediaPlayer_->stop();
    if (midiSink_) midiSink_->stop();
    if (midiStream_) midiStream_->halt();
}

void SoundPlayer::setVolume(int level) {
    volume_ = std::clamp(level, 0, 100);
    if (audioOutput_) audioOutput_->setVolume(linearVolume());
    if (midiSink_) midiSink_->setVolume(linearVolume());
}

bool SoundPlayer::isPlaying() const {
    if (mediaPlayer_ && mediaPlayer_->playbackState() == QMediaPlayer::PlayingState) return true;
    return midiSink_ && midiSink_->state() == QAudio::ActiveState;
}

}  // namespace qingwu
