#include "services/MidiStream.h"

#include "services/FluidSynthLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <mutex>

namespace qingwu {

namespace {

// The opened library; only used once ensureSynth() has opened it.
const FluidSynthLibrary& fluid() { return *FluidSynthLibrary::load(); }

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * int(sizeof(qint16));
// After the last note has died away, a quarter of a second lets the reverb fade.
constexpr int kReverbTailFraction = 4;

// fluidsynth writes its complaints about broken files straight to stderr; a game stays quiet.
void silenceFluidsynthOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid().fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

// A SoundFont 2 file is a RIFF form "sfbk" holding the lists INFO, sdta and pdta. Checking the
// layout first keeps a damaged or foreign file away from fluidsynth, which would hand it on to its
// DLS loader, and that one complains loudly on stderr about files it cannot read.
bool looksLikeSoundFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(12);
    if (header.size() != 12 || !header.startsWith("RIFF") || header.mid(8) != "sfbk") return false;
    const qint64 formEnd = 8 + qint64(qFromLittleEndian<quint32>(header.constData() + 4));
    if (formEnd > file.size()) return false;

    QByteArrayList lists;
    qint64 offset = 12;
    while (offset + 12 <= formEnd) {
        if (!file.seek(offset)) return false;
        const QByteArray chunk = file.read(12);
        if (chunk.size() != 12) return false;
        const qint64 size = qint64(qFromLittleEndian<quint32>(chunk.constData() + 4));
        if (offset + 8 + size > formEnd) return false;
        if (chunk.startsWith("LIST")) lists.append(chunk.mid(8));
        offset += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return lists.contains("INFO") && lists.contains("sdta") && lists.contains("pdta");
}

}  // namespace

struct MidiStream::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    ~Synth() {
        dropPlayer();
        if (synth) fluid().delete_fluid_synth(synth);
        if (settings) fluid().delete_fluid_settings(settings);
    }

    void dropPlayer() {
        if (player) {
            fluid().fluid_player_stop(player);
            fluid().delete_fluid_player(player);
            player = nullptr;
        }
    }
};

QString MidiStream::findSoundFont() {
    for (const char* path :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        const QFileInfo info(QString::fromLatin1(path));
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

MidiStream::MidiStream(QString soundFontPath, int sampleRate, QObject* parent)
    : QIODevice(parent), soundFontPath_(std::move(soundFontPath)), sampleRate_(sampleRate) {}

MidiStream::~MidiStream() = default;

bool MidiStream::ensureSynth() {
    if (synth_) return true;
    if (synthFailed_) return false;
    // A missing or broken sound font is not retried on every song.
    synthFailed_ = true;
    if (soundFontPath_.isEmpty() || !looksLikeSoundFont(soundFontPath_)) return false;
    if (!FluidSynthLibrary::load()) return false;

    silenceFluidsynthOnce();
    auto synth = std::make_unique<Synth>();
    synth->settings = fluid().new_fluid_settings();
    if (!synth->settings) return false;
    fluid().fluid_settings_setnum(synth->settings, "synth.sample-rate", sampleRate_);
    // The default gain leaves room for many voices at once; the game's tunes are sparse.
    fluid().fluid_settings_setnum(synth->settings, "synth.gain", 0.4);
    // Locking the samples in memory needs privileges a game does not have.
    fluid().fluid_settings_setint(synth->settings, "synth.lock-memory", 0);
    // The song advances with the samples rendered, not with a clock thread of its own.
    fluid().fluid_settings_setstr(synth->settings, "player.timing-source", "sample");
    synth->synth = fluid().new_fluid_synth(synth->settings);
    if (!synth->synth) return false;
    if (fluid().fluid_synth_sfload(synth->synth, QFile::encodeName(soundFontPath_).constData(), 1) ==
        FLUID_FAILED) {
        return false;
    }
    synth_ = std::move(synth);
    synthFailed_ = false;
    return true;
}

bool MidiStream::start(const QString& midiFile) {
    halt();
    if (!isOpen()) open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    QFile file(midiFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray song = file.readAll();
    if (!song.startsWith("MThd")) return false;
    if (!ensureSynth()) return false;

    synth_->player = fluid().new_fluid_player(synth_->synth);
    if (!synth_->player) return false;
    if (fluid().fluid_player_add_mem(synth_->player, song.constData(), size_t(song.size())) != FLUID_OK ||
        fluid().fluid_player_play(synth_->player) != FLUID_OK) {
        synth_->dropPlayer();
        return false;
    }
    finished_ = false;
    tailFrames_ = 0;
    return true;
}

void MidiStream::halt() {
    if (synth_) {
        synth_->dropPlayer();
        // Notes of the old song must not ring into the next one.
        fluid().fluid_synth_system_reset(synth_->synth);
    }
    finished_ = true;
    tailFrames_ = 0;
}

qint64 MidiStream::bytesAvailable() const {
    const qint64 pending = finished_ ? 0 : qint64(sampleRate_) * kBytesPerFrame;
    return pending + QIODevice::bytesAvailable();
}

qint64 MidiStream::readData(char* data, qint64 maxSize) {
    if (finished_ || !synth_ || !synth_->player) return 0;
    // fluidsynth only reports the end two seconds after the last event; the song is over as soon
    // as every tick has played and the last note has died away, plus a moment for the reverb.
    fluid_player_t* player = synth_->player;
    const int totalTicks = fluid().fluid_player_get_total_ticks(player);
    const bool notesOver = totalTicks > 0 && fluid().fluid_player_get_current_tick(player) >= totalTicks &&
                           fluid().fluid_synth_get_active_voice_count(synth_->synth) == 0;
    if (fluid().fluid_player_get_status(player) == FLUID_PLAYER_DONE ||
        (notesOver && tailFrames_ >= sampleRate_ / kReverbTailFraction)) {
        halt();
        return 0;
    }
    const int frames = int(std::min<qint64>(maxSize / kBytesPerFrame, sampleRate_));
    if (frames <= 0) return 0;
    // Interleaved stereo: left samples at even, right samples at odd positions.
    if (fluid().fluid_synth_write_s16(synth_->synth, frames, data, 0, kChannels, data, 1, kChannels) !=
        FLUID_OK) {
        halt();
        return 0;
    }
    if (notesOver) tailFrames_ += frames;
    return qint64(frames) * kBytesPerFrame;
}

qint64 MidiStream::writeData(const char*, qint64) {
    return -1;
}

}  // namespace qingwu
