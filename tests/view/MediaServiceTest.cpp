// Sound and picture services: pictures recognised by content, MIDI rendering, and sound requests
// that must stay silent and harmless without an audio device or a playable file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "services/MediaService.h"
#include "services/MidiStream.h"
#include "media/PictureLoader.h"
#include "media/ProgramPath.h"
#include "services/SoundPlayer.h"

namespace qingwu {
namespace {

// ---- fixture files ----

// The bytes of a literal, embedded zeros included, without the terminating one.
template <std::size_t N>
QByteArray bytesOf(const char (&literal)[N]) {
    // Takes N - 1 bytes so that the literal's terminating zero is left out while zeros written
    // inside it are kept, so a fixture can hold binary headers.
    return QByteArray(literal, qsizetype(N - 1));
}

// Writes a fixture file, creating its folders first; a file that cannot be opened fails the test
// and nothing is written.
void writeFile(const QString& path, const QByteArray& bytes) {
    // Cases such as "pict/face/12.gif" need folders that do not yet exist in the temporary
    // directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Truncate makes a second write to the same path replace the old bytes entirely;
    // AReplacedFileIsReadAfresh depends on this.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// RGB32 carries no alpha channel, so every format in the cases, JPEG and BMP included, keeps the
// same single colour.
QImage solidImage(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes the picture into memory through a QBuffer, so its bytes can be written under any file
// name or extension.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format the installed image plugins cannot write fails the test and leaves the bytes empty.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1x1 GIF with a two-colour palette whose single pixel is white; Qt cannot write GIFs.
QByteArray tinyGif() {
    static const unsigned char bytes[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                          0x00, 0x80, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00,
                                          0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                          0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // sizeof covers the whole table, so the array is copied as it stands with no terminator to
    // drop.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// WAV header fields are little-endian whatever the host's byte order; qToLittleEndian writes
// exactly that order.
void appendLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void appendLe16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A tenth of a second of a 440 Hz tone, 8 kHz 16-bit mono PCM.
QByteArray toneWav() {
    // 8000 frames a second over a tenth of a second gives 800 frames, which at two bytes each is
    // 1600 bytes of PCM.
    const int rate = 8000;
    const int frames = rate / 10;
    QByteArray pcm;
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 8000 stays well inside the 16-bit range; casting to qint16 and then
        // quint16 keeps the two's-complement bits of negative samples.
        appendLe16(pcm, quint16(qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate))));
    }
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk and
    // 8 of the data header make 36, so 36 + 1600 = 1636 here.
    appendLe32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);
    appendLe16(wav, 1);  // PCM
    appendLe16(wav, 1);  // mono
    appendLe32(wav, rate);
    // Bytes per second is the rate times two bytes per mono frame, 16000; the next field, the
    // bytes per frame, is likewise 2.
    appendLe32(wav, rate * 2);
    appendLe16(wav, 2);
    appendLe16(wav, 16);
    wav.append("data");
    appendLe32(wav, quint32(pcm.size()));
    return wav + pcm;
}

// A one-track song: piano, middle C held for one beat (half a second at the default tempo).
QByteArray oneNoteMidi() {
    static const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    static const unsigned char track[] = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x60,
                                          0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    QByteArray song(reinterpret_cast<const char*>(header), sizeof header);
    song.append("MTrk");
    // The track length is stored big-endian in four bytes; the track is shorter than 256 bytes, so
    // only the last byte is non-zero.
    const char length[4] = {0, 0, 0, char(sizeof track)};
    song.append(length, 4);
    song.append(reinterpret_cast<const char*>(track), sizeof track);
    return song;
}

// ---- pictures ----

class PictureLoaderTest : public ::testing::Test {
protected:
    // Each test gets its own empty folder, deleted with the fixture, to serve as the game folder.
    QTemporaryDir folder_;
    QString path(const QString& relative) const { return folder_.filePath(relative); }
};

TEST_F(PictureLoaderTest, RecognisesFormatsByContentWhateverTheExtension) {
    struct Case {
        const char* fileOnDisk;
        const char* requested;  // as a screen names it
        QByteArray bytes;
        QSize size;
        QColor colour;
        int tolerance;  // per channel; JPEG is lossy
    };
    const QColor red(200, 30, 40), green(20, 160, 60), blue(30, 60, 220);
    const std::vector<Case> cases = {
        {"pict/x.p", "pict/x.p", encode(solidImage(7, 5, red), "PNG"), {7, 5}, red, 0},
        {"pict/y.gif", "pict/y.gif", encode(solidImage(16, 8, green), "JPG"), {16, 8}, green, 12},
        {"pict/z.jpg", "pict/z.jpg", encode(solidImage(4, 3, blue), "BMP"), {4, 3}, blue, 0},
        {"pict/face/12.gif", "pict/face/12.gif", tinyGif(), {1, 1}, Qt::white, 0},
        {"pict/w.bmp", "pict/w.bmp", tinyGif(), {1, 1}, Qt::white, 0},
        {"pict/gd01.p", "pict\\gd01.p", encode(solidImage(6, 6, red), "PNG"), {6, 6}, red, 0},
        {"pict/face/3.p",
         "/pict/face/3.p",
         encode(solidImage(2, 9, blue), "JPG"),
         {2, 9},
         blue,
         12},
    };
    // Every file is written before any is loaded, so each load happens with all the other fixtures
    // already on disk.
    for (const Case& c : cases) writeFile(path(c.fileOnDisk), c.bytes);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        const QPixmap pixmap = PictureLoader::load(folder_.path(), c.requested);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), c.size);
        // The centre pixel is sampled because JPEG's block artefacts are strongest at the edges;
        // the tolerance of 12 per channel absorbs its loss.
        const QColor centre = pixmap.toImage().pixelColor(c.size.width() / 2, c.size.height() / 2);
        EXPECT_LE(std::abs(centre.red() - c.colour.red()), c.tolerance);
        EXPECT_LE(std::abs(centre.green() - c.colour.green()), c.tolerance);
        EXPECT_LE(std::abs(centre.blue() - c.colour.blue()), c.tolerance);
    }
}

TEST_F(PictureLoaderTest, MissingOrUnreadableFilesGiveNullPictures) {
    const QByteArray png = encode(solidImage(8, 8, Qt::yellow), "PNG");
    writeFile(path("pict/junk.p"),
              QByteArray("this is not a picture at all, just text\n").repeated(20));
    writeFile(path("pict/empty.gif"), QByteArray());
    // A PNG's first 24 bytes hold its signature and a partial header, enough to be recognised but
    // not decoded.
    writeFile(path("pict/cut.p"), png.left(24));  // signature and the start of the header only
    writeFile(path("pict/face/ok.p"), png);

    for (const char* requested : {"pict/none.p", "pict/junk.p", "pict/empty.gif", "pict/cut.p",
                                  "pict/face", "", "nope/x.p"}) {
        SCOPED_TRACE(requested);
        EXPECT_TRUE(PictureLoader::load(folder_.path(), requested).isNull());
    }
    // A good file in the same folder still loads, so the nulls above come from the files
    // themselves and not from the folder.
    EXPECT_FALSE(PictureLoader::load(folder_.path(), "pict/face/ok.p").isNull());
}

TEST_F(PictureLoaderTest, AReplacedFileIsReadAfresh) {
    const QString file = path("pict/swap.p");
    writeFile(file, encode(solidImage(7, 5, Qt::red), "PNG"));
    EXPECT_EQ(PictureLoader::load(folder_.path(), "pict/swap.p").size(), QSize(7, 5));
    // Loading the same path twice and then replacing the file checks that the second size comes
    // from the new contents, not from an earlier result.
    EXPECT_EQ(PictureLoader::load(folder_.path(), "pict/swap.p").size(), QSize(7, 5));

    writeFile(file, encode(solidImage(9, 9, Qt::blue), "JPG"));
    EXPECT_EQ(PictureLoader::load(folder_.path(), "pict/swap.p").size(), QSize(9, 9));

    QFile::remove(file);
    // Once the file is removed, the same request gives a null picture.
    EXPECT_TRUE(PictureLoader::load(folder_.path(), "pict/swap.p").isNull());
}

// Backslashes become forward slashes, and a leading separator does not escape the folder; the last
// case has a non-ASCII folder name.
TEST(ProgramPathTest, ResolvesEitherSeparatorUnderTheFolder) {
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"sound/next.wav", "/game/sound/next.wav"},
        {"sound\\next.wav", "/game/sound/next.wav"},
        {"\\pict\\sav.ini", "/game/pict/sav.ini"},
        {"pict/face/12.gif", "/game/pict/face/12.gif"},
        {"游戏帮助/TIPOFDAY.TXT", "/game/游戏帮助/TIPOFDAY.TXT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramPath::resolve("/game", QString::fromUtf8(c.relative)),
                  QString::fromUtf8(c.expected))
            << c.relative;
    }
}

// ---- MIDI rendering ----

struct Rendered {
    // Frames counted as whole stereo frames, with peak the largest absolute sample seen in either
    // channel.
    qint64 frames = 0;
    int peak = 0;
};

// Reads the stream the way an audio sink pulls it, until it runs dry (or a minute has passed).
Rendered drain(MidiStream& stream, qint64 maxFrames = 60 * 44100) {
    Rendered out;
    // 2048 samples make 4096 bytes per read, room for 1024 stereo 16-bit frames.
    std::vector<qint16> buffer(2 * 1024);
    // The cap of 60 × 44100 = 2,646,000 frames, one minute, ends the loop even if a stream never
    // runs dry.
    while (out.frames < maxFrames) {
        const qint64 bytes =
            stream.read(reinterpret_cast<char*>(buffer.data()), qint64(buffer.size() * 2));
        // A read of zero means the song has ended; a negative one means an error, and either stops
        // the drain.
        if (bytes <= 0) break;
        EXPECT_EQ(bytes % 4, 0) << "whole stereo frames only";
        for (qint64 i = 0; i < bytes / 2; ++i)
            out.peak = std::max(out.peak, std::abs(int(buffer[i])));
        // Four bytes make one frame: two channels of two bytes each.
        out.frames += bytes / 4;
    }
    return out;
}

class MidiStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every MIDI test is skipped, not failed, where no General MIDI sound font can be found.
        if (MidiStream::findSoundFont().isEmpty()) GTEST_SKIP() << "no General MIDI sound font";
        writeFile(folder_.filePath("song.mid"), oneNoteMidi());
    }
    QTemporaryDir folder_;
    static constexpr int kRate = 44100;
};

TEST_F(MidiStreamTest, RendersTheSongOnceAndThenRunsDry) {
    MidiStream stream(MidiStream::findSoundFont(), kRate);
    // Before any start the stream counts as finished, so a sink attached too early reads nothing.
    EXPECT_TRUE(stream.finished());
    ASSERT_TRUE(stream.start(folder_.filePath("song.mid")));
    EXPECT_FALSE(stream.finished());
    EXPECT_GT(stream.bytesAvailable(), 0);

    const Rendered song = drain(stream);
    // The note lasts half a second and its release about one more; the stream ends soon after it
    // fades, not with fluidsynth's own end report two seconds after the last event.
    EXPECT_GE(song.frames, kRate / 2);
    // At 44100 Hz the bounds are 22050 frames (half a second) and 132300 frames (three seconds).
    EXPECT_LE(song.frames, 3 * kRate);
    EXPECT_GT(song.peak, 1000) << "the note must be audible";
    EXPECT_TRUE(stream.finished());
    EXPECT_EQ(stream.bytesAvailable(), 0);
    char byte[4];
    // A read after the end gives 0 bytes, not an error.
    EXPECT_EQ(stream.read(byte, 4), 0);
}

TEST_F(MidiStreamTest, StartingAgainRestartsFromTheBeginning) {
    MidiStream stream(MidiStream::findSoundFont(), kRate);
    ASSERT_TRUE(stream.start(folder_.filePath("song.mid")));
    const Rendered whole = drain(stream);

    ASSERT_TRUE(stream.start(folder_.filePath("song.mid")));
    drain(stream, kRate / 4);  // a quarter of a second in, the song starts over
    ASSERT_TRUE(stream.start(folder_.filePath("song.mid")));
    const Rendered again = drain(stream);
    // The restarted song must match the whole one to within 4410 frames, a tenth of a second, so
    // nothing of the interrupted run carries over.
    EXPECT_NEAR(double(again.frames), double(whole.frames), kRate / 10.0);
    EXPECT_GT(again.peak, 1000);

    // halt ends the stream at once, so later reads give nothing.
    stream.halt();
    EXPECT_TRUE(stream.finished());
    char byte[4];
    EXPECT_EQ(stream.read(byte, 4), 0);
}

TEST_F(MidiStreamTest, UnusableSongsOrSoundFontsStaySilent) {
    writeFile(folder_.filePath("text.mid"), "not a song");
    writeFile(folder_.filePath("empty.mid"), QByteArray());
    // The first 14 bytes are the song's header chunk as built by oneNoteMidi; a track that cannot
    // be read follows.
    QByteArray broken = oneNoteMidi().left(14);
    broken.append("MTrk\xff\xff\xff\xffgarbage");
    writeFile(folder_.filePath("broken.mid"), broken);

    MidiStream stream(MidiStream::findSoundFont(), kRate);
    for (const char* name : {"missing.mid", "text.mid", "empty.mid"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(stream.start(folder_.filePath(name)));
        EXPECT_TRUE(stream.finished());
        // A failed start leaves the stream finished and empty, not playing an earlier song.
        EXPECT_EQ(drain(stream).frames, 0);
    }
    // The header looks right, so the song is tried; its track cannot be read and nothing sounds
    // (the synthesiser's dither aside) until the stream gives up.
    stream.start(folder_.filePath("broken.mid"));
    const Rendered brokenSong = drain(stream);
    EXPECT_TRUE(stream.finished());
    EXPECT_LE(brokenSong.frames, 3 * kRate);
    EXPECT_LE(brokenSong.peak, 2);
    // A good song still plays afterwards.
    ASSERT_TRUE(stream.start(folder_.filePath("song.mid")));
    EXPECT_GT(drain(stream).peak, 1000);

    // A missing font fails the start rather than playing silence.
    MidiStream noFont(folder_.filePath("missing.sf2"), kRate);
    EXPECT_FALSE(noFont.start(folder_.filePath("song.mid")));
    EXPECT_EQ(drain(noFont).frames, 0);
    writeFile(folder_.filePath("text.sf2"), "RIFF nonsense");
    writeFile(folder_.filePath("cut.sf2"), bytesOf("RIFF\x10\0\0\0sfbkLIST\x04\0\0\0"));
    QFile realFont(MidiStream::findSoundFont());
    ASSERT_TRUE(realFont.open(QIODevice::ReadOnly));
    writeFile(folder_.filePath("half.sf2"), realFont.read(realFont.size() / 2));
    for (const char* font : {"text.sf2", "cut.sf2", "half.sf2"}) {
        SCOPED_TRACE(font);
        MidiStream badFont(folder_.filePath(font), kRate);
        EXPECT_FALSE(badFont.start(folder_.filePath("song.mid")));
        // A font that failed once is not accepted on a retry either.
        EXPECT_FALSE(badFont.start(folder_.filePath("song.mid"))) << "and not on a second try";
        EXPECT_EQ(drain(badFont).frames, 0);
    }
}

// ---- sound players ----

class MediaServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One playable file of each kind, plus three unreadable files with audio extensions, for
        // the requests below.
        writeFile(folder_.filePath("sound/next.wav"), toneWav());
        writeFile(folder_.filePath("sound/song.mid"), oneNoteMidi());
        writeFile(folder_.filePath("sound/noise.wav"), bytesOf("RIFF....WAVEjunkjunkjunk"));
        writeFile(folder_.filePath("sound/noise.mp3"), QByteArray(300, '\x5a'));
        writeFile(folder_.filePath("sound/noise.mid"), bytesOf("MThd\0\0\0\6garbage"));
    }
    int mediaObjects(const MediaService& service) const {
        // Counts the players and sinks the service owns as Qt children, the two kinds of object a
        // sound can need.
        return int(service.findChildren<QMediaPlayer*>().size() +
                   service.findChildren<QAudioSink*>().size());
    }
    QTemporaryDir folder_;
    // Read once per test; the checks that follow differ according to whether the machine has an
    // audio output.
    const bool hasOutput_ = SoundPlayer::audioOutputAvailable();
};

TEST_F(MediaServiceTest, VolumesStartAtFiftyAreClampedAndBelongToOnePlayer) {
    MediaService service(folder_.path());
    EXPECT_EQ(service.volume("Form4"), 50);
    EXPECT_EQ(service.volume("stock"), 50);

    const struct {
        int level;
        int expected;
    } cases[] = {{100, 100}, {60, 60}, {30, 30}, {0, 0}, {-5, 0}, {250, 100}, {50, 50}};
    for (const auto& c : cases) {
        service.setVolume("Form4", c.level);
        EXPECT_EQ(service.volume("Form4"), c.expected) << c.level;
        EXPECT_EQ(service.volume("stock"), 50) << "other players keep their own volume";
    }
    service.setVolume("Form4", 30);
    service.playSound("Form4", "sound/next.wav");
    service.stop("Form4");
    EXPECT_EQ(service.volume("Form4"), 30) << "playing and stopping keep the volume";
}

TEST_F(MediaServiceTest, NothingIsMadeBeforeTheFirstSound) {
    MediaService service(folder_.path());
    // The service has no children at all until something is played.
    EXPECT_TRUE(service.findChildren<QObject*>().isEmpty());
    service.setVolume("Form4", 100);
    // "gfsn" has never played; stopping it and stopping everything must be harmless and create
    // nothing.
    service.stop("gfsn");
    service.stopAll();
    EXPECT_EQ(mediaObjects(service), 0);
    EXPECT_FALSE(service.isPlaying("Form4"));
    EXPECT_FALSE(service.isPlaying("gfsn"));
}

TEST_F(MediaServiceTest, MissingFilesAreSilent) {
    MediaService service(folder_.path());
    // "sound" is a folder and "" names nothing; neither must start a player.
    for (const char* path : {"sound/none.wav", "sound/none.mid", "sound/none.wma", "sound", ""}) {
        SCOPED_TRACE(path);
        service.playSound("Form4", path);
        EXPECT_FALSE(service.isPlaying("Form4"));
    }
    EXPECT_EQ(mediaObjects(service), 0) << "no player is made for a file that is not there";
}

TEST_F(MediaServiceTest, EveryRequestIsHarmlessWithOrWithoutAnAudioDevice) {
    auto service = std::make_unique<MediaService>(folder_.path());
    const char* const files[] = {"sound/next.wav",  "sound/song.mid",  "sound/noise.wav",
                                 "sound/noise.mp3", "sound/noise.mid", "sound\\next.wav"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        service->playSound("Form4", file);
        service->playSound("Form6", file);
        service->setVolume("Form6", 0);
        // A volume of 0 mutes the player but must not skip starting it.
        service->playSound("Form6", file);  // at volume 0 the sound still starts
        QCoreApplication::processEvents();
        // Only without an output can the test be sure nothing plays; with one, playback depends on
        // the device.
        if (!hasOutput_) {
            EXPECT_FALSE(service->isPlaying("Form4"));
            EXPECT_FALSE(service->isPlaying("Form6"));
        }
    }
    if (!hasOutput_) {
        EXPECT_EQ(mediaObjects(*service), 0) << "without an output device no player may exist";
    } else {
        service->playSound("Form4", "sound/next.wav");
        // After all those requests exactly two QMediaPlayer children exist, so repeated requests
        // do not keep adding players.
        EXPECT_EQ(service->findChildren<QMediaPlayer*>().size(), 2);
    }
    service->stop("Form4");
    EXPECT_FALSE(service->isPlaying("Form4"));
    service->stopAll();
    EXPECT_FALSE(service->isPlaying("Form6"));
    service->playSound("Form4", "sound/song.mid");
    // Destroying the service while a MIDI song may still be playing must not crash.
    service.reset();  // destroyed while possibly playing
}

}  // namespace
}  // namespace qingwu

int main(int argc, char** argv) {
    // The media backend is chosen before the first media object exists.
    qingwu::MediaService::prepareEnvironment();
    // A platform set in the environment is kept; otherwise the offscreen one lets the tests run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
