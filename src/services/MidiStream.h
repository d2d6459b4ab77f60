#pragma once
// MIDI music rendered by fluidsynth into 16-bit stereo PCM, pulled on demand by a QAudioSink, so
// the music goes through the same audio path and volume control as every other sound.
#include <QIODevice>
#include <QString>
#include <memory>

namespace qingwu {

class MidiStream : public QIODevice {
    Q_OBJECT
public:
    // The General MIDI sound font installed on the system, or an empty string when there is none.
    static QString findSoundFont();

    // Prepares a stream at the given sample rate; the synthesiser and the sound font are only
    // brought up by the first start().
    MidiStream(QString soundFontPath, int sampleRate, QObject* parent = nullptr);
    ~MidiStream() override;

    // Rewinds the stream onto a MIDI file, cutting off any notes still sounding; false (and an
    // empty stream) when the file or the sound font cannot be used.
    bool start(const QString& midiFile);
    // Ends the song at once; reading gives no more data until the next start().
    void halt();
    // True once the song and the fading of its last notes have been rendered.
    bool finished() const { return finished_; }
    // Samples per second per channel.
    int sampleRate() const { return sampleRate_; }

    // The stream has no positions: it is rendered as it is read.
    bool isSequential() const override { return true; }
    // While the song lasts, a second's worth is always ready.
    qint64 bytesAvailable() const override;

protected:
    // Renders as many whole frames as fit; 0 once the song is over.
    qint64 readData(char* data, qint64 maxSize) override;
    // The stream cannot be written.
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    struct Synth;

    bool ensureSynth();

    QString soundFontPath_;
    int sampleRate_;
    std::unique_ptr<Synth> synth_;
    bool synthFailed_ = false;
    bool finished_ = true;
    qint64 tailFrames_ = 0;  // rendered since the last note died away
};

}  // namespace qingwu
