/*
 * Turns a rendered stereo float buffer into a 16-bit PCM WAV file, and can pass that file to an
 * external ffmpeg to make MP3 or WMA. When compact output is asked for, writeWav first tests each
 * channel with a shared 127-tap low-pass filter. Only if both channels have almost no energy above
 * 10 kHz does it keep every second filtered sample. It then writes mono if the two channels
 * quantise to the same samples. encode reads a WAV that already exists on disk, so writeWav must
 * run first, and both functions report failure by throwing RecipeError.
 */
#include "AudioFile.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

// Appends the lowest `bytes` bytes of value, least significant first, as the RIFF format needs;
// for example 0x1234 with 2 bytes appends 0x34 then 0x12.
void little(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Clamps to [-1, 1] before scaling, so an overdriven sample saturates instead of wrapping; for
// example 0.5 gives lround(16383.5) = 16384 and -1 gives -32767.
int16_t sample(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// A low-pass filter at 10 kHz for 44.1 kHz: a windowed sinc (Blackman), about 75 dB down past
// 11.025 kHz, the Nyquist frequency of half the rate.
const std::vector<double>& lowPass10kHz() {
    // Built once on first use and then shared by every later call; 127 taps is odd, so the centre
    // tap sits at index 63 and the filter adds no delay.
    static const std::vector<double> taps = [] {
        constexpr int kTaps = 127;
        constexpr double kCutoff = 10000.0 / AudioBuffer::kRate;
        std::vector<double> h(kTaps);
        double sum = 0;
        for (int i = 0; i < kTaps; ++i) {
            const double m = i - (kTaps - 1) / 2.0;
            // At m = 0 the formula would divide zero by zero, so it uses its limit value 2·kCutoff
            // instead.
            const double sinc = m == 0 ? 2 * kCutoff : std::sin(2 * std::numbers::pi * kCutoff * m) / (std::numbers::pi * m);
            const double phase = 2 * std::numbers::pi * i / (kTaps - 1);
            h[i] = sinc * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
            sum += h[i];
        }
        // Dividing by the sum gives a DC gain of exactly 1, so a constant signal passes through
        // unchanged.
        for (double& tap : h) tap /= sum;
        return h;
    }();
    return taps;
}

// The filtered sample at a frame (zeros outside the sound).
double lowPassed(const std::vector<float>& x, size_t frame) {
    const std::vector<double>& h = lowPass10kHz();
    const long half = static_cast<long>(h.size() / 2);
    double value = 0;
    for (size_t k = 0; k < h.size(); ++k) {
        // The index runs from frame + 63 down to frame - 63, so the filter is centred on the
        // frame; samples outside the buffer count as zero.
        const long at = static_cast<long>(frame) + half - static_cast<long>(k);
        if (at >= 0 && at < static_cast<long>(x.size())) value += h[k] * x[static_cast<size_t>(at)];
    }
    return value;
}

// Whether what lies above 10 kHz is at least 60 dB below the whole sound.
bool hasNothingAbove10kHz(const std::vector<float>& x) {
    double total = 0, above = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // The input minus its low-passed copy is the part above the cutoff; the two sums are its
        // energy and the whole energy.
        const double rest = x[i] - lowPassed(x, i);
        total += double(x[i]) * x[i];
        above += rest * rest;
    }
    // A power ratio of 1e-6 is 60 dB; a silent channel (total 0) counts as having nothing above 10
    // kHz.
    return total == 0 || above < total * 1e-6;
}

// Every second sample of the low-passed sound: the same sound at 22.05 kHz.
std::vector<float> halfRate(const std::vector<float>& x) {
    // Rounds up so the last frame is kept; 5 frames give 3 samples, taken from frames 0, 2 and 4
    // after filtering.
    std::vector<float> y((x.size() + 1) / 2);
    for (size_t i = 0; i < y.size(); ++i) y[i] = static_cast<float>(lowPassed(x, 2 * i));
    return y;
}

}  // namespace

void AudioFile::writeWav(const AudioBuffer& buffer, const std::filesystem::path& path, bool compact) {
    std::vector<float> left = buffer.left;
    std::vector<float> right = buffer.right;
    uint32_t rate = AudioBuffer::kRate;
    // Both channels must pass, because they share one rate in the file.
    if (compact && hasNothingAbove10kHz(left) && hasNothingAbove10kHz(right)) {
        left = halfRate(left);
        right = halfRate(right);
        rate /= 2;
    }
    bool mono = compact;
    // Compares after 16-bit rounding, so channels that differ only below one quantisation step
    // still become mono; mono is never chosen unless compact is set.
    for (size_t i = 0; mono && i < left.size(); ++i) mono = sample(left[i]) == sample(right[i]);

    const uint32_t channels = mono ? 1 : 2;
    const uint32_t frames = static_cast<uint32_t>(left.size());
    // Two bytes per sample per channel; the 44 reserved bytes are the fixed header that follows.
    const uint32_t dataBytes = frames * channels * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data.
    little(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    little(out, 16, 4);
    little(out, 1, 2);  // PCM
    little(out, channels, 2);
    little(out, rate, 4);
    // Byte rate, then block align; for example mono at 22050 Hz gives 44100 bytes per second and
    // 2-byte blocks.
    little(out, rate * channels * 2, 4);
    little(out, channels * 2, 2);
    little(out, 16, 2);
    out += "data";
    little(out, dataBytes, 4);
    // Frames are interleaved left then right; the cast to uint16_t keeps the two's-complement bits
    // of negative samples.
    for (uint32_t i = 0; i < frames; ++i) {
        little(out, static_cast<uint16_t>(sample(left[i])), 2);
        if (!mono) little(out, static_cast<uint16_t>(sample(right[i])), 2);
    }
    // Checking the stream after the write catches both a failed open and a failed write.
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw RecipeError("cannot write " + path.string());
}

void AudioFile::encode(const std::filesystem::path& wav, const std::filesystem::path& target,
                       const std::string& ffmpeg) {
    const std::string ext = target.extension().string();
    // -y overwrites the target, and -map_metadata -1 drops metadata copied from the input.
    QStringList args{"-nostdin",
                     "-hide_banner",
                     "-loglevel",
                     "error",
                     "-y",
                     "-i",
                     QString::fromStdString(wav.string()),
                     "-map_metadata",
                     "-1"};
    if (ext == ".mp3") {
        args << "-c:a"
             << "libmp3lame"
             << "-b:a"
             << "128k";
    } else if (ext == ".wma") {
        // WMA is written into an ASF container, chosen explicitly with -f.
        args << "-c:a"
             << "wmav2"
             << "-b:a"
             << "128k"
             << "-f"
             << "asf";
    } else {
        throw RecipeError("cannot encode to '" + ext + "'");
    }
    args << QString::fromStdString(target.string());
    QProcess process;
    process.start(QString::fromStdString(ffmpeg), args);
    // Allows 30 s to start and up to 2 min to finish; failure is judged by the exit status and
    // code, and ffmpeg's stderr is added to the error message.
    if (!process.waitForStarted(30000)) throw RecipeError("cannot start " + ffmpeg);
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw RecipeError(ffmpeg + " failed for " + target.string() + ": " +
                          process.readAllStandardError().toStdString());
}
