#pragma once

#include <filesystem>
#include <string>

#include "Synth.h"

// Writing rendered sound: 16-bit PCM WAV, and MP3/WMA through ffmpeg.
class AudioFile {
public:
    // Writes a stereo 16-bit PCM WAV file; throws RecipeError.
    static void writeWav(const AudioBuffer& buffer, const std::filesystem::path& path);

    // Encodes a WAV file to MP3 or WMA by the target's extension; throws RecipeError.
    static void encode(const std::filesystem::path& wav, const std::filesystem::path& target,
                       const std::string& ffmpeg);
};
