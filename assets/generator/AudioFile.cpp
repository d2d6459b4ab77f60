#include "AudioFile.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "TomlRead.h"

using tomlread::RecipeError;

namespace {

void little(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

int16_t sample(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

void AudioFile::writeWav(const AudioBuffer& buffer, const std::filesystem::path& path) {
    const uint32_t frames = static_cast<uint32_t>(buffer.frames());
    const uint32_t dataBytes = frames * 4;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    little(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    little(out, 16, 4);
    little(out, 1, 2);  // PCM
    little(out, 2, 2);  // stereo
    little(out, AudioBuffer::kRate, 4);
    little(out, AudioBuffer::kRate * 4, 4);
    little(out, 4, 2);
    little(out, 16, 2);
    out += "data";
    little(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        little(out, static_cast<uint16_t>(sample(buffer.left[i])), 2);
        little(out, static_cast<uint16_t>(sample(buffer.right[i])), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw RecipeError("cannot write " + path.string());
}

void AudioFile::encode(const std::filesystem::path& wav, const std::filesystem::path& target,
                       const std::string& ffmpeg) {
    const std::string ext = target.extension().string();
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
    if (!process.waitForStarted(30000)) throw RecipeError("cannot start " + ffmpeg);
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw RecipeError(ffmpeg + " failed for " + target.string() + ": " +
                          process.readAllStandardError().toStdString());
}
